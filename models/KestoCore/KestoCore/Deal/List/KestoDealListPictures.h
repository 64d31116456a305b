#pragma once

#include <array>

// The bundle pictures of the deal lists, their tiles and banners.
namespace KestoDealListPictures {

inline constexpr const char* listDefault = "bundle://common_list_default@2x.png";
inline constexpr const char* gridDefault = "bundle://common_grid_default@2x.png";
// The switch pictures name the layout a tap leads to, not the current one: the deal list screen
// shows this one while it displays a grid.
inline constexpr const char* listSwitch = "bundle://common_list_btn@2x.png";
inline constexpr const char* gridSwitch = "bundle://common_grid_btn@2x.png";
inline constexpr const char* notStarted = "bundle://common_list_no_start@2x.png";
inline constexpr const char* soldOut = "bundle://common_list_sold_out@2x.png";
inline constexpr const char* mobileOnly = "bundle://common_mobile_privilege@2x.png";
inline constexpr const char* newToday = "bundle://common_new_state_bg@2x.png";
inline constexpr const char* ownShop = "bundle://common_ourshop.png";
inline constexpr const char* mallShop = "bundle://common_tiaomao_bg@2x.png";
inline constexpr const char* favorite = "bundle://favorite@2x.png";
inline constexpr const char* favoriteNever = "bundle://favorite_never@2x.png";
// The grid heart of a deal that is a favourite; the `Never` pair is for one that is not, and
// `Select` marks the highlighted state.
inline constexpr const char* favoriteGrid = "bundle://favorite_grid@2x.png";
inline constexpr const char* favoriteGridSelect = "bundle://favorite_grid_select@2x.png";
inline constexpr const char* favoriteGridNever = "bundle://favorite_grid_never@2x.png";
inline constexpr const char* favoriteGridNeverSelect = "bundle://favorite_grid_never_select@2x.png";
inline constexpr const char* guarantee = "bundle://home_guarantee@2x.png";
inline constexpr const char* guaranteeBackground = "bundle://home_guarantee_bg@2x.png";
inline constexpr const char* guaranteeList = "bundle://home_guarantee_list@2x.png";
inline constexpr const char* guaranteeGrid = "bundle://home_guarantee_grid@2x.png";
inline constexpr const char* postsDefault = "bundle://posts_list_default@2x.png";
inline constexpr const char* stars = "bundle://StarsForeground@2x.png";
inline constexpr const char* bannerDefault = "bundle://common_banner_default@2x.png";
inline constexpr const char* dotWhite = "bundle://home_dot_white@2x.png";
inline constexpr const char* dotRed = "bundle://home_dot_red@2x.png";

// The element type and the size, now 25, are deduced from this list. A constant added above does
// not join by itself: it must be named here too, or loops over the array miss it.
inline constexpr std::array all = {listDefault, gridDefault, listSwitch, gridSwitch, notStarted, soldOut,
    mobileOnly, newToday, ownShop, mallShop, favorite, favoriteNever, favoriteGrid, favoriteGridSelect,
    favoriteGridNever, favoriteGridNeverSelect, guarantee, guaranteeBackground, guaranteeList, guaranteeGrid,
    postsDefault, stars, bannerDefault, dotWhite, dotRed};

} // namespace KestoDealListPictures
