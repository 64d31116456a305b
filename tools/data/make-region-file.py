#!/usr/bin/env python3
"""Writes resources/addressCity.txt: the provinces, their main cities and for each city its
districts, with six-digit ids (province NN0000, city NNCC00, district NNCCDD), parent ids
and pinyin. Each city gets its well-known districts when listed here, else a plain set of
town districts. Run again after changing the tables; the file is committed."""
import json
import os
import sys

PROVINCES = [
    ("11", "北京", "beijing", [("北京市", "beijingshi", [("东城区", "dongchengqu"), ("西城区", "xichengqu"), ("朝阳区", "chaoyangqu"), ("海淀区", "haidianqu"), ("丰台区", "fengtaiqu"), ("石景山区", "shijingshanqu"), ("通州区", "tongzhouqu"), ("顺义区", "shunyiqu"), ("昌平区", "changpingqu"), ("大兴区", "daxingqu")])]),
    ("12", "天津", "tianjin", [("天津市", "tianjinshi", [("和平区", "hepingqu"), ("河东区", "hedongqu"), ("河西区", "hexiqu"), ("南开区", "nankaiqu"), ("河北区", "hebeiqu"), ("滨海新区", "binhaixinqu")])]),
    ("13", "河北", "hebei", [("石家庄市", "shijiazhuangshi", []), ("唐山市", "tangshanshi", []), ("秦皇岛市", "qinhuangdaoshi", []), ("邯郸市", "handanshi", []), ("保定市", "baodingshi", []), ("张家口市", "zhangjiakoushi", []), ("廊坊市", "langfangshi", [])]),
    ("14", "山西", "shanxi", [("太原市", "taiyuanshi", []), ("大同市", "datongshi", []), ("长治市", "changzhishi", []), ("晋中市", "jinzhongshi", []), ("运城市", "yunchengshi", [])]),
    ("15", "内蒙古", "neimenggu", [("呼和浩特市", "huhehaoteshi", []), ("包头市", "baotoushi", []), ("赤峰市", "chifengshi", []), ("鄂尔多斯市", "eerduosishi", [])]),
    ("21", "辽宁", "liaoning", [("沈阳市", "shenyangshi", [("和平区", "hepingqu"), ("沈河区", "shenhequ"), ("皇姑区", "huangguqu"), ("铁西区", "tiexiqu")]), ("大连市", "dalianshi", [("中山区", "zhongshanqu"), ("西岗区", "xigangqu"), ("沙河口区", "shahekouqu"), ("甘井子区", "ganjingziqu")]), ("鞍山市", "anshanshi", []), ("锦州市", "jinzhoushi", [])]),
    ("22", "吉林", "jilin", [("长春市", "changchunshi", []), ("吉林市", "jilinshi", []), ("四平市", "sipingshi", []), ("延边朝鲜族自治州", "yanbianchaoxianzuzizhizhou", [])]),
    ("23", "黑龙江", "heilongjiang", [("哈尔滨市", "haerbinshi", [("道里区", "daoliqu"), ("南岗区", "nangangqu"), ("道外区", "daowaiqu"), ("香坊区", "xiangfangqu")]), ("齐齐哈尔市", "qiqihaershi", []), ("牡丹江市", "mudanjiangshi", []), ("大庆市", "daqingshi", [])]),
    ("31", "上海", "shanghai", [("上海市", "shanghaishi", [("黄浦区", "huangpuqu"), ("徐汇区", "xuhuiqu"), ("长宁区", "changningqu"), ("静安区", "jinganqu"), ("普陀区", "putuoqu"), ("虹口区", "hongkouqu"), ("杨浦区", "yangpuqu"), ("闵行区", "minhangqu"), ("宝山区", "baoshanqu"), ("浦东新区", "pudongxinqu"), ("松江区", "songjiangqu"), ("嘉定区", "jiadingqu")])]),
    ("32", "江苏", "jiangsu", [("南京市", "nanjingshi", [("玄武区", "xuanwuqu"), ("秦淮区", "qinhuaiqu"), ("建邺区", "jianyequ"), ("鼓楼区", "gulouqu"), ("栖霞区", "qixiaqu"), ("江宁区", "jiangningqu")]), ("无锡市", "wuxishi", [("梁溪区", "liangxiqu"), ("滨湖区", "binhuqu"), ("新吴区", "xinwuqu")]), ("徐州市", "xuzhoushi", []), ("常州市", "changzhoushi", []), ("苏州市", "suzhoushi", [("姑苏区", "gusuqu"), ("虎丘区", "huqiuqu"), ("吴中区", "wuzhongqu"), ("相城区", "xiangchengqu"), ("吴江区", "wujiangqu")]), ("南通市", "nantongshi", []), ("扬州市", "yangzhoushi", []), ("镇江市", "zhenjiangshi", [])]),
    ("33", "浙江", "zhejiang", [("杭州市", "hangzhoushi", [("上城区", "shangchengqu"), ("拱墅区", "gongshuqu"), ("西湖区", "xihuqu"), ("滨江区", "binjiangqu"), ("萧山区", "xiaoshanqu"), ("余杭区", "yuhangqu"), ("临平区", "linpingqu"), ("钱塘区", "qiantangqu"), ("富阳区", "fuyangqu")]), ("宁波市", "ningboshi", [("海曙区", "haishuqu"), ("江北区", "jiangbeiqu"), ("北仑区", "beilunqu"), ("镇海区", "zhenhaiqu"), ("鄞州区", "yinzhouqu")]), ("温州市", "wenzhoushi", [("鹿城区", "luchengqu"), ("龙湾区", "longwanqu"), ("瓯海区", "ouhaiqu")]), ("嘉兴市", "jiaxingshi", []), ("湖州市", "huzhoushi", []), ("绍兴市", "shaoxingshi", [("越城区", "yuechengqu"), ("柯桥区", "keqiaoqu"), ("上虞区", "shangyuqu")]), ("金华市", "jinhuashi", []), ("台州市", "taizhoushi", []), ("舟山市", "zhoushanshi", [])]),
    ("34", "安徽", "anhui", [("合肥市", "hefeishi", [("瑶海区", "yaohaiqu"), ("庐阳区", "luyangqu"), ("蜀山区", "shushanqu"), ("包河区", "baohequ")]), ("芜湖市", "wuhushi", []), ("蚌埠市", "bengbushi", []), ("安庆市", "anqingshi", []), ("黄山市", "huangshanshi", [])]),
    ("35", "福建", "fujian", [("福州市", "fuzhoushi", [("鼓楼区", "gulouqu"), ("台江区", "taijiangqu"), ("仓山区", "cangshanqu"), ("晋安区", "jinanqu")]), ("厦门市", "xiamenshi", [("思明区", "simingqu"), ("湖里区", "huliqu"), ("集美区", "jimeiqu"), ("海沧区", "haicangqu")]), ("泉州市", "quanzhoushi", []), ("漳州市", "zhangzhoushi", [])]),
    ("36", "江西", "jiangxi", [("南昌市", "nanchangshi", []), ("景德镇市", "jingdezhenshi", []), ("九江市", "jiujiangshi", []), ("赣州市", "ganzhoushi", [])]),
    ("37", "山东", "shandong", [("济南市", "jinanshi", [("历下区", "lixiaqu"), ("市中区", "shizhongqu"), ("槐荫区", "huaiyinqu"), ("天桥区", "tianqiaoqu"), ("历城区", "lichengqu")]), ("青岛市", "qingdaoshi", [("市南区", "shinanqu"), ("市北区", "shibeiqu"), ("黄岛区", "huangdaoqu"), ("崂山区", "laoshanqu"), ("李沧区", "licangqu")]), ("淄博市", "ziboshi", []), ("烟台市", "yantaishi", []), ("潍坊市", "weifangshi", []), ("济宁市", "jiningshi", []), ("威海市", "weihaishi", []), ("临沂市", "linyishi", [])]),
    ("41", "河南", "henan", [("郑州市", "zhengzhoushi", [("中原区", "zhongyuanqu"), ("二七区", "erqiqu"), ("金水区", "jinshuiqu"), ("管城回族区", "guanchenghuizuqu")]), ("开封市", "kaifengshi", []), ("洛阳市", "luoyangshi", []), ("新乡市", "xinxiangshi", []), ("南阳市", "nanyangshi", [])]),
    ("42", "湖北", "hubei", [("武汉市", "wuhanshi", [("江岸区", "jianganqu"), ("江汉区", "jianghanqu"), ("武昌区", "wuchangqu"), ("洪山区", "hongshanqu"), ("汉阳区", "hanyangqu")]), ("黄石市", "huangshishi", []), ("宜昌市", "yichangshi", []), ("襄阳市", "xiangyangshi", []), ("荆州市", "jingzhoushi", [])]),
    ("43", "湖南", "hunan", [("长沙市", "changshashi", [("芙蓉区", "furongqu"), ("天心区", "tianxinqu"), ("岳麓区", "yueluqu"), ("开福区", "kaifuqu"), ("雨花区", "yuhuaqu")]), ("株洲市", "zhuzhoushi", []), ("湘潭市", "xiangtanshi", []), ("衡阳市", "hengyangshi", []), ("岳阳市", "yueyangshi", [])]),
    ("44", "广东", "guangdong", [("广州市", "guangzhoushi", [("荔湾区", "liwanqu"), ("越秀区", "yuexiuqu"), ("海珠区", "haizhuqu"), ("天河区", "tianhequ"), ("白云区", "baiyunqu"), ("黄埔区", "huangpuqu"), ("番禺区", "panyuqu")]), ("深圳市", "shenzhenshi", [("罗湖区", "luohuqu"), ("福田区", "futianqu"), ("南山区", "nanshanqu"), ("宝安区", "baoanqu"), ("龙岗区", "longgangqu"), ("龙华区", "longhuaqu")]), ("珠海市", "zhuhaishi", []), ("汕头市", "shantoushi", []), ("佛山市", "foshanshi", [("禅城区", "chanchengqu"), ("南海区", "nanhaiqu"), ("顺德区", "shundequ")]), ("江门市", "jiangmenshi", []), ("惠州市", "huizhoushi", []), ("东莞市", "dongguanshi", []), ("中山市", "zhongshanshi", [])]),
    ("45", "广西", "guangxi", [("南宁市", "nanningshi", []), ("柳州市", "liuzhoushi", []), ("桂林市", "guilinshi", []), ("北海市", "beihaishi", [])]),
    ("46", "海南", "hainan", [("海口市", "haikoushi", [("秀英区", "xiuyingqu"), ("龙华区", "longhuaqu"), ("琼山区", "qiongshanqu"), ("美兰区", "meilanqu")]), ("三亚市", "sanyashi", [])]),
    ("50", "重庆", "chongqing", [("重庆市", "chongqingshi", [("渝中区", "yuzhongqu"), ("江北区", "jiangbeiqu"), ("沙坪坝区", "shapingbaqu"), ("九龙坡区", "jiulongpoqu"), ("南岸区", "nananqu"), ("渝北区", "yubeiqu")])]),
    ("51", "四川", "sichuan", [("成都市", "chengdushi", [("锦江区", "jinjiangqu"), ("青羊区", "qingyangqu"), ("金牛区", "jinniuqu"), ("武侯区", "wuhouqu"), ("成华区", "chenghuaqu"), ("双流区", "shuangliuqu")]), ("自贡市", "zigongshi", []), ("绵阳市", "mianyangshi", []), ("乐山市", "leshanshi", []), ("宜宾市", "yibinshi", [])]),
    ("52", "贵州", "guizhou", [("贵阳市", "guiyangshi", []), ("遵义市", "zunyishi", []), ("安顺市", "anshunshi", [])]),
    ("53", "云南", "yunnan", [("昆明市", "kunmingshi", [("五华区", "wuhuaqu"), ("盘龙区", "panlongqu"), ("官渡区", "guanduqu"), ("西山区", "xishanqu")]), ("曲靖市", "qujingshi", []), ("玉溪市", "yuxishi", []), ("大理白族自治州", "dalibaizuzizhizhou", []), ("丽江市", "lijiangshi", [])]),
    ("54", "西藏", "xizang", [("拉萨市", "lasashi", [("城关区", "chengguanqu"), ("堆龙德庆区", "duilongdeqingqu")]), ("日喀则市", "rikazeshi", []), ("林芝市", "linzhishi", [])]),
    ("61", "陕西", "shaanxi", [("西安市", "xianshi", [("新城区", "xinchengqu"), ("碑林区", "beilinqu"), ("莲湖区", "lianhuqu"), ("雁塔区", "yantaqu"), ("未央区", "weiyangqu")]), ("宝鸡市", "baojishi", []), ("咸阳市", "xianyangshi", []), ("延安市", "yananshi", [])]),
    ("62", "甘肃", "gansu", [("兰州市", "lanzhoushi", []), ("天水市", "tianshuishi", []), ("酒泉市", "jiuquanshi", [])]),
    ("63", "青海", "qinghai", [("西宁市", "xiningshi", []), ("海东市", "haidongshi", [])]),
    ("64", "宁夏", "ningxia", [("银川市", "yinchuanshi", []), ("石嘴山市", "shizuishanshi", [])]),
    ("65", "新疆", "xinjiang", [("乌鲁木齐市", "wulumuqishi", [("天山区", "tianshanqu"), ("沙依巴克区", "shayibakequ"), ("新市区", "xinshiqu"), ("水磨沟区", "shuimogouqu")]), ("克拉玛依市", "kelamayishi", []), ("喀什地区", "kashidiqu", []), ("伊犁哈萨克自治州", "yilihasakezizhizhou", [])]),
    ("71", "台湾", "taiwan", []),
    ("81", "香港", "xianggang", []),
    ("82", "澳门", "aomen", []),
]

# The other prefecture-level cities of a province, after the ones above (so their ids stay).
MORE = {
    "13": [("邢台市", "xingtaishi"), ("承德市", "chengdeshi"), ("沧州市", "cangzhoushi"), ("衡水市", "hengshuishi")],
    "14": [("阳泉市", "yangquanshi"), ("晋城市", "jinchengshi"), ("朔州市", "shuozhoushi"), ("忻州市", "xinzhoushi"), ("临汾市", "linfenshi"), ("吕梁市", "lvliangshi")],
    "15": [("乌海市", "wuhaishi"), ("通辽市", "tongliaoshi"), ("呼伦贝尔市", "hulunbeiershi"), ("巴彦淖尔市", "bayannaoershi"), ("乌兰察布市", "wulanchabushi"), ("兴安盟", "xinganmeng"), ("锡林郭勒盟", "xilinguolemeng"), ("阿拉善盟", "alashanmeng")],
    "21": [("抚顺市", "fushunshi"), ("本溪市", "benxishi"), ("丹东市", "dandongshi"), ("营口市", "yingkoushi"), ("阜新市", "fuxinshi"), ("辽阳市", "liaoyangshi"), ("盘锦市", "panjinshi"), ("铁岭市", "tielingshi"), ("朝阳市", "chaoyangshi"), ("葫芦岛市", "huludaoshi")],
    "22": [("辽源市", "liaoyuanshi"), ("通化市", "tonghuashi"), ("白山市", "baishanshi"), ("松原市", "songyuanshi"), ("白城市", "baichengshi")],
    "23": [("鸡西市", "jixishi"), ("鹤岗市", "hegangshi"), ("双鸭山市", "shuangyashanshi"), ("伊春市", "yichunshi"), ("佳木斯市", "jiamusishi"), ("七台河市", "qitaiheshi"), ("黑河市", "heiheshi"), ("绥化市", "suihuashi"), ("大兴安岭地区", "daxinganlingdiqu")],
    "32": [("连云港市", "lianyungangshi"), ("淮安市", "huaianshi"), ("盐城市", "yanchengshi"), ("泰州市", "taizhoushi"), ("宿迁市", "suqianshi")],
    "33": [("衢州市", "quzhoushi"), ("丽水市", "lishuishi")],
    "34": [("淮南市", "huainanshi"), ("马鞍山市", "maanshanshi"), ("淮北市", "huaibeishi"), ("铜陵市", "tonglingshi"), ("滁州市", "chuzhoushi"), ("阜阳市", "fuyangshi"), ("宿州市", "suzhoushi"), ("六安市", "luanshi"), ("亳州市", "bozhoushi"), ("池州市", "chizhoushi"), ("宣城市", "xuanchengshi")],
    "35": [("莆田市", "putianshi"), ("三明市", "sanmingshi"), ("南平市", "nanpingshi"), ("龙岩市", "longyanshi"), ("宁德市", "ningdeshi")],
    "36": [("萍乡市", "pingxiangshi"), ("新余市", "xinyushi"), ("鹰潭市", "yingtanshi"), ("吉安市", "jianshi"), ("宜春市", "yichunshi"), ("抚州市", "fuzhoushi"), ("上饶市", "shangraoshi")],
    "37": [("枣庄市", "zaozhuangshi"), ("东营市", "dongyingshi"), ("泰安市", "taianshi"), ("日照市", "rizhaoshi"), ("德州市", "dezhoushi"), ("聊城市", "liaochengshi"), ("滨州市", "binzhoushi"), ("菏泽市", "hezeshi")],
    "41": [("平顶山市", "pingdingshanshi"), ("安阳市", "anyangshi"), ("鹤壁市", "hebishi"), ("焦作市", "jiaozuoshi"), ("濮阳市", "puyangshi"), ("许昌市", "xuchangshi"), ("漯河市", "luoheshi"), ("三门峡市", "sanmenxiashi"), ("商丘市", "shangqiushi"), ("信阳市", "xinyangshi"), ("周口市", "zhoukoushi"), ("驻马店市", "zhumadianshi")],
    "42": [("十堰市", "shiyanshi"), ("鄂州市", "ezhoushi"), ("荆门市", "jingmenshi"), ("孝感市", "xiaoganshi"), ("黄冈市", "huanggangshi"), ("咸宁市", "xianningshi"), ("随州市", "suizhoushi"), ("恩施土家族苗族自治州", "enshitujiazumiaozuzizhizhou")],
    "43": [("邵阳市", "shaoyangshi"), ("常德市", "changdeshi"), ("张家界市", "zhangjiajieshi"), ("益阳市", "yiyangshi"), ("郴州市", "chenzhoushi"), ("永州市", "yongzhoushi"), ("怀化市", "huaihuashi"), ("娄底市", "loudishi"), ("湘西土家族苗族自治州", "xiangxitujiazumiaozuzizhizhou")],
    "44": [("韶关市", "shaoguanshi"), ("湛江市", "zhanjiangshi"), ("茂名市", "maomingshi"), ("肇庆市", "zhaoqingshi"), ("梅州市", "meizhoushi"), ("汕尾市", "shanweishi"), ("河源市", "heyuanshi"), ("阳江市", "yangjiangshi"), ("清远市", "qingyuanshi"), ("潮州市", "chaozhoushi"), ("揭阳市", "jieyangshi"), ("云浮市", "yunfushi")],
    "45": [("梧州市", "wuzhoushi"), ("防城港市", "fangchenggangshi"), ("钦州市", "qinzhoushi"), ("贵港市", "guigangshi"), ("玉林市", "yulinshi"), ("百色市", "baiseshi"), ("贺州市", "hezhoushi"), ("河池市", "hechishi"), ("来宾市", "laibinshi"), ("崇左市", "chongzuoshi")],
    "46": [("三沙市", "sanshashi"), ("儋州市", "danzhoushi")],
    "51": [("攀枝花市", "panzhihuashi"), ("泸州市", "luzhoushi"), ("德阳市", "deyangshi"), ("广元市", "guangyuanshi"), ("遂宁市", "suiningshi"), ("内江市", "neijiangshi"), ("南充市", "nanchongshi"), ("眉山市", "meishanshi"), ("广安市", "guanganshi"), ("达州市", "dazhoushi"), ("雅安市", "yaanshi"), ("巴中市", "bazhongshi"), ("资阳市", "ziyangshi"), ("阿坝藏族羌族自治州", "abazangzuqiangzuzizhizhou"), ("甘孜藏族自治州", "ganzizangzuzizhizhou"), ("凉山彝族自治州", "liangshanyizuzizhizhou")],
    "52": [("六盘水市", "liupanshuishi"), ("毕节市", "bijieshi"), ("铜仁市", "tongrenshi"), ("黔西南布依族苗族自治州", "qianxinanbuyizumiaozuzizhizhou"), ("黔东南苗族侗族自治州", "qiandongnanmiaozudongzuzizhizhou"), ("黔南布依族苗族自治州", "qiannanbuyizumiaozuzizhizhou")],
    "53": [("保山市", "baoshanshi"), ("昭通市", "zhaotongshi"), ("普洱市", "puershi"), ("临沧市", "lincangshi"), ("楚雄彝族自治州", "chuxiongyizuzizhizhou"), ("红河哈尼族彝族自治州", "honghehanizuyizuzizhizhou"), ("文山壮族苗族自治州", "wenshanzhuangzumiaozuzizhizhou"), ("西双版纳傣族自治州", "xishuangbannadaizuzizhizhou"), ("德宏傣族景颇族自治州", "dehongdaizujingpozuzizhizhou"), ("怒江傈僳族自治州", "nujianglisuzuzizhizhou"), ("迪庆藏族自治州", "diqingzangzuzizhizhou")],
    "54": [("昌都市", "changdushi"), ("山南市", "shannanshi"), ("那曲市", "naqushi"), ("阿里地区", "alidiqu")],
    "61": [("铜川市", "tongchuanshi"), ("渭南市", "weinanshi"), ("汉中市", "hanzhongshi"), ("榆林市", "yulinshi"), ("安康市", "ankangshi"), ("商洛市", "shangluoshi")],
    "62": [("嘉峪关市", "jiayuguanshi"), ("金昌市", "jinchangshi"), ("白银市", "baiyinshi"), ("武威市", "wuweishi"), ("张掖市", "zhangyeshi"), ("平凉市", "pingliangshi"), ("庆阳市", "qingyangshi"), ("定西市", "dingxishi"), ("陇南市", "longnanshi"), ("临夏回族自治州", "linxiahuizuzizhizhou"), ("甘南藏族自治州", "gannanzangzuzizhizhou")],
    "63": [("海北藏族自治州", "haibeizangzuzizhizhou"), ("黄南藏族自治州", "huangnanzangzuzizhizhou"), ("海南藏族自治州", "hainanzangzuzizhizhou"), ("果洛藏族自治州", "guoluozangzuzizhizhou"), ("玉树藏族自治州", "yushuzangzuzizhizhou"), ("海西蒙古族藏族自治州", "haiximengguzuzangzuzizhizhou")],
    "64": [("吴忠市", "wuzhongshi"), ("固原市", "guyuanshi"), ("中卫市", "zhongweishi")],
    "65": [("吐鲁番市", "tulufanshi"), ("哈密市", "hamishi"), ("昌吉回族自治州", "changjihuizuzizhizhou"), ("博尔塔拉蒙古自治州", "boertalamengguzizhizhou"), ("巴音郭楞蒙古自治州", "bayinguolengmengguzizhizhou"), ("阿克苏地区", "akesudiqu"), ("克孜勒苏柯尔克孜自治州", "kezilesukeerkezizizhizhou"), ("和田地区", "hetiandiqu"), ("塔城地区", "tachengdiqu"), ("阿勒泰地区", "aletaidiqu")],
}

# Districts of a city listed without its own.
TOWN = [("城东区", "chengdongqu"), ("城西区", "chengxiqu"), ("城南区", "chengnanqu"), ("城北区", "chengbeiqu"),
        ("高新区", "gaoxinqu"), ("经济开发区", "jingjikaifaqu"), ("城中区", "chengzhongqu"), ("新城区", "xinchengqu"),
        ("港口区", "gangkouqu"), ("郊区", "jiaoqu")]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources", "addressCity.txt")
    entries = []
    for code, name, pinyin, cities in PROVINCES:
        province = code + "0000"
        entries.append({"id": province, "name": name, "parentid": "1", "pinyin": pinyin})
        for c, (city, cityPinyin, districts) in enumerate(cities + [(n, p, []) for n, p in MORE.get(code, [])], start=1):
            cityId = "%s%02d00" % (code, c)
            entries.append({"id": cityId, "name": city, "parentid": province, "pinyin": cityPinyin})
            for d, (district, districtPinyin) in enumerate(districts or TOWN, start=1):
                entries.append({"id": "%s%02d%02d" % (code, c, d), "name": district, "parentid": cityId, "pinyin": districtPinyin})
    with open(out, "w", encoding="utf-8") as f:
        json.dump(entries, f, ensure_ascii=False, separators=(",", ":"))
    print(len(entries), "regions")


if __name__ == "__main__":
    main()
