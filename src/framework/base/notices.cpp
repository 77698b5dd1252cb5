// SPDX-License-Identifier: Zlib
// Notices: added anywhere; notice_drawing.cpp draws and ages them.
#include "framework/base/notices.h"

void AddNotice(const std::string& text, int kind) {
    Base.Notices.NoticeList.push_back(Notice{0, text, kind});
}
