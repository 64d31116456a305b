#!/usr/bin/env python3
"""Writes the demo service's brand and campus data into tools/demo-service/data/.

Invented brands (no real ones) with logos and wide pictures the demo draws, lowest prices
and discounts, discount rules (some too long for their strip), and times around the
demo's own clock: some begin tomorrow, some end within the hour or the minute. Each brand
has its deals; the campus channel has its deals and banners. Run again after a change;
the files are committed.
"""
import json
import os
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "demo-service", "data")

TAGS = [("女装", "kesfushi"), ("男装", "kesnanzhuang"), ("居家", "kesjujia"), ("鞋包", "kesxiebao"),
        ("配饰", "kespeishi"), ("美食", "kesmeishi"), ("数码", "kesdianqi"), ("美妆", "kesmeizhuang"),
        ("母婴", "kesmuyingpin"), ("运动", "kesyundong"), ("文体", "kesqita"), ("家纺", "kesjiafang")]
COLOURS = ["e63955", "f4a261", "2a9d8f", "3d7ea6", "8d6cab", "e76f51", "6a994e", "ff6f91", "264653", "b5838d"]
FIRST = ["木森", "青禾", "云栖", "拾光", "若水", "北岸", "暖阳", "星野", "素语", "晨曦", "南风", "初见",
         "知竹", "半夏", "远山", "小满", "白露", "听雨", "松间", "橙果"]
SECOND = {"kesfushi": "衣舍", "kesnanzhuang": "绅士", "kesjujia": "良品", "kesxiebao": "皮具", "kespeishi": "饰界",
          "kesmeishi": "食记", "kesdianqi": "电器", "kesmeizhuang": "美研", "kesmuyingpin": "童年", "kesyundong": "运动",
          "kesqita": "文房", "kesjiafang": "家纺"}
GOODS = {"kesfushi": ["雪纺衬衫", "针织开衫", "羊毛大衣", "半身长裙"], "kesnanzhuang": ["休闲夹克", "纯棉衬衫", "羽绒马甲", "直筒长裤"],
         "kesjujia": ["收纳箱", "保温杯", "陶瓷碗", "香薰灯"], "kesxiebao": ["双肩包", "小白鞋", "托特包", "短靴"],
         "kespeishi": ["银手链", "丝巾", "发夹套装", "腕表"], "kesmeishi": ["坚果礼盒", "手工饼干", "红枣片", "花草茶"],
         "kesdianqi": ["蓝牙耳机", "充电宝", "电热水壶", "台灯"], "kesmeizhuang": ["保湿面霜", "洁面乳", "口红", "护手霜"],
         "kesmuyingpin": ["婴儿湿巾", "儿童水杯", "爬行垫", "绘本套装"], "kesyundong": ["瑜伽垫", "跳绳", "运动水壶", "速干T恤"],
         "kesqita": ["中性笔", "笔记本", "书立", "彩铅"], "kesjiafang": ["四件套", "乳胶枕", "珊瑚绒毯", "抱枕"]}
RULES = [["满199减20", "满299减50"], ["全场包邮"], [], ["满2件9折", "满3件8折", "新客立减10元"],
         ["满99减10", "满199减30", "满399减80", "部分商品第二件半价", "下单即送精美礼品一份，数量有限送完即止"],
         ["买一送一"], ["满158减15", "前100名加赠小样"]]


def pic(w, h, colour, text):
    return "$BASE/pic/%dx%d/%s/%s.png" % (w, h, colour, urllib.parse.quote(text))


def write(name, data, indent=1):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=indent, separators=None if indent else (",", ":"))
        out.write("\n")


def times(n, kind):
    """Begin and end of the n-th sale of a list around the demo's clock."""
    if kind == "today":
        ends = ["$AFTERTOMORROW 10:00:00", "$INHOUR", "$TOMORROW 22:00:00", "$INMINUTE"]
        return "$TODAY 10:00:00", ends[n % 4] if n < 8 else "$AFTERTOMORROW 22:00:00"
    if kind == "yesterday":
        return "$TODAY 00:00:00", "$AFTERTOMORROW 10:00:00" if n % 3 else "$INHOUR"
    if kind == "last":
        return "$TODAY 00:00:00", "$INHOUR" if n % 2 else "$INMINUTE"
    # The tags' lists: a few begin tomorrow.
    return ("$TOMORROW 10:00:00", "$AFTERTOMORROW 22:00:00") if n % 4 == 1 else ("$TODAY 10:00:00", "$AFTERTOMORROW 10:00:00")


brands = []


def brand(n, tag_index, kind):
    name_tag, url = TAGS[tag_index]
    colour = COLOURS[(n + tag_index) % len(COLOURS)]
    name = FIRST[(n * 7 + tag_index) % len(FIRST)] + SECOND[url]
    begin, end = times(n, kind)
    brand_id = 5000 + len(brands) + 1
    low = [990, 1990, 2900, 4990, 9900, 590][(n + tag_index) % 6]
    discount = ["3.5", "2.9", "5.0", "4.2", "0.0", "1.9"][(n + tag_index) % 6]
    item = {"id": brand_id, "name": name, "title": "%s专场" % name if n % 5 == 3 else "",
            "logo_image": pic(116, 60, "ffffff", name) if n % 7 != 6 else "",
            "brand_image_url": {"big": pic(640, 320, colour, name + " " + name_tag + "特卖")},
            "low_price": low, "discount": discount, "discount_rule": RULES[(n + tag_index) % len(RULES)],
            "deal_counts": 6 + (n * 5) % 30, "today": 1 if kind == "today" else 0,
            "begin_time": begin, "end_time": end, "url_name": url}
    brands.append((brand_id, url, name))
    return item


def sales(kind, count, tag_index=None):
    objects = [brand(n, tag_index if tag_index is not None else n % len(TAGS), kind) for n in range(count)]
    return {"meta": {"has_next": 1}, "objects": objects}


def main():
    write("brand-channel-tags.json", [{"tag_id": 900 + i, "category_name": name, "url_name": url, "parent_url_name": "",
                                       "pic": pic(120, 120, COLOURS[i % len(COLOURS)], name)} for i, (name, url) in enumerate(TAGS)])
    write("brand-today.json", sales("today", 26))
    write("brand-yesterday.json", sales("yesterday", 14))
    write("brand-last.json", sales("last", 10))
    tagged = {"meta": {"has_next": 1}, "objects": []}
    for i in range(len(TAGS)):
        tagged["objects"] += sales("tag", 5, i)["objects"]
    write("brand-by-tag.json", tagged)

    deals = []
    for brand_id, url, name in brands:
        for k in range(22 if brand_id % 4 == 0 else 5):
            goods = GOODS[url][k % 4]
            colour = COLOURS[(brand_id + k) % len(COLOURS)]
            price = [990, 1990, 3990, 5900, 12900][(brand_id + k) % 5]
            deal = {"id": brand_id * 100 + k + 1, "brand_id": str(brand_id), "title": "%s %s 限时特卖" % (name, goods),
                    "short_title": "%s%s" % (name, goods), "begin_time": "$TOMORROW 10:00:00" if k == 4 else "$TODAY 10:00:00",
                    "expire_time": "$AFTERTOMORROW 10:00:00", "list_price": price * 2 + 10, "price": price,
                    "oos": 1 if k == 7 else 0, "url_name": url, "baoyou": k % 2 == 0, "is_fanjifen": k % 3 == 0,
                    "image_url": {"big": pic(640, 640, colour, goods), "hd5": pic(480, 480, colour, goods)},
                    "deal_url": "$BASE/MobileSiteHost/deal/%d" % (brand_id * 100 + k + 1),
                    "source_type": 1 if k % 4 == 0 else 0, "shop_type": 1 if k % 4 == 1 else 0,
                    "sales_count": 100 + k * 37}
            deals.append(deal)
    write("brand-deals.json", {"meta": {"has_next": 1}, "objects": deals}, indent=None)

    banners = []
    for k, (title, colour) in enumerate([("开学季 好物五折起", "3d7ea6"), ("宿舍必备 九块九包邮", "2a9d8f"),
                                         ("学生认证 再减五元", "e76f51")]):
        banners.append({"id": 9101 + k, "title": title, "value": "", "detail": title,
                        "wap_url": "$BASE/MobileSiteHost/hd/topic%d" % (k + 1), "deal_url": "", "show_model": 1,
                        "banner_type": 1, "deal_params": "", "child_topics": [], "parent_url_name": "",
                        "image_big_ios_url": pic(750, 286, colour, title), "image_middle_ios_url": pic(640, 244, colour, title),
                        "image_little_ios_url": pic(320, 122, colour, title), "image_largest_ios_url": pic(1242, 474, colour, title)})
    write("campus-banners.json", banners)

if __name__ == "__main__":
    main()
