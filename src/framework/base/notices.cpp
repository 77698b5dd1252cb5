// SPDX-License-Identifier: Zlib
// Notices: added anywhere; notice_drawing.cpp draws and ages them.
#include "framework/base/notices.h"

NoticeState Notices;

void AddNotice(const std::string& text, int kind) {
    Notices.NoticeList.push_back(Notice{0, text, kind});
}
