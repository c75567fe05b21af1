// The program's icon: loadable in both sizes it is drawn in.
#include "app/res/resource_ids.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// LoadImageW is called without LR_SHARED, so the test owns each icon and destroys it before the
// next size.
TEST(Icon, LoadsInEachDrawnSize) {
  for (int size : {16, 32}) {
    HICON icon =
        static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN_ICON),
                                      IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info = {};
    // GetIconInfo makes new bitmaps for the colours and the mask. Both belong to the caller and
    // have to be deleted apart from the icon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour = {};
    ASSERT_NE(info.hbmColor, nullptr);
    ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof(colour), &colour));
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST(Icon, TheWindowClassIconLoads) {
  // LoadIconW returns a shared icon, so there is no DestroyIcon here.
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN_ICON));
  EXPECT_NE(icon, nullptr);
}

TEST(Icon, AnUnknownIconIsNotFound) {
  EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN_ICON + 1)), nullptr);
}

}  // namespace
