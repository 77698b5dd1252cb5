// SPDX-License-Identifier: Zlib
// The loading splash: the blue stripes, the two logos and the badge jingle,
// shown once while the shared resources first load.
#include "framework/screens/loading_splash.h"

#include "framework/base/draw_helpers.h"
#include "framework/base/setup_file.h"
#include "framework/services/common_resources.h"
#include "framework/services/services_context.h"
#include "framework/services/sound_effects.h"
#include "platform/graphics.h"

void DrawSplashStripes() {
    // The -45 rotation stays set after this returns; ShowLoadingSplash resets the draw state
    // afterwards.
    SetDrawRotation(-45);
    double blue = 50;
    // Each step of 10 in y places a 30-high rectangle at 3*y, so the stripes touch and reach three
    // times the view height. Blue rises 0.5 per stripe from 50.5; a height of 480 gives 49 stripes
    // ending at 74.5.
    for (int y = 0; y <= Services.Graphics.VirtualHeight; y += 10) {
        blue += 0.5;
        SetDrawColour(0, 0, blue);
        platform::DrawRect(-100, 3 * y, Services.Graphics.VirtualWidth + 1800, 30);
    }
}

void ShowLoadingSplash() {
    ClearFrame();
    ResetDrawState();
    DrawSplashStripes();
    ResetDrawState();
    SetDrawScale(1.5, 1.5);
    // Both logos are placed by fractions of the view height, measured from the left and the right
    // edge respectively.
    platform::DrawImageFrame(Services.Resources.Logo, 0.4 * Services.Graphics.VirtualHeight,
                             0.3 * Services.Graphics.VirtualHeight);
    platform::DrawImageFrame(Services.Resources.CommunityLogo,
                             Services.Graphics.VirtualWidth - 0.4 * Services.Graphics.VirtualHeight,
                             0.7 * Services.Graphics.VirtualHeight);
    SetDrawScale(1, 1);
    if (Services.Resources.BadgeSound) {
        platform::Channel channel =
            platform::ChannelCue(Services.Resources.BadgeSound, platform::AllocChannel());
        // The channel is stored in JingleSlot before the null check, so a failed cue leaves that
        // slot null.
        Services.Audio.Channels[JingleSlot] = channel;
        if (channel) {
            platform::ChannelSetVolume(
                channel, MasterProduct(Base.Setup.Settings[Setting::SoundVolume]) / 100.0 / 100.0);
            platform::ChannelStart(channel);
        }
    }
    platform::Flip(-1);
}
