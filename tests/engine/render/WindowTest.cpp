// The window in its three modes: headless sizes, offscreen GL context and back-buffer capture.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/ImageCodec.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "OffscreenGL.h"
#include "support/ScratchDir.h"

using namespace vantor;

TEST(Window, HeadlessHasNoContextButKeepsTheScreenSize) {
    Window w;
    WindowOptions o;
    o.mode = WindowMode::Headless;
    o.width = 320;
    o.height = 200;
    ASSERT_TRUE(w.Open(o));
    EXPECT_FALSE(w.hasGL());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
    std::vector<uint8_t> px;
    int pw = 0, ph = 0;
    // Without a context there is no back buffer to read, and the call reports that by returning
    // false.
    EXPECT_FALSE(w.ReadPixels(px, pw, ph));
    EXPECT_TRUE(w.PollEvents());
    w.Resize(640, 480);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 480);
    w.Resize(0, 100);  // ignored
    EXPECT_EQ(w.drawableWidth(), 640);
}

TEST(Window, OffscreenContextClearsAndCapturesTheBackBuffer) {
    Window w;
    if (const std::string skip = rendertest::OpenOffscreen(w, 64, 48); !skip.empty()) GTEST_SKIP() << skip;
    ASSERT_TRUE(w.hasGL());
    EXPECT_EQ(w.drawableWidth(), 64);
    EXPECT_EQ(w.drawableHeight(), 48);
    glViewport(0, 0, 64, 48);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bottom half turns blue: row 0 of the capture is the bottom of the picture.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor box, whose y counts from the bottom: rows
    // 0 to 23 of 48.
    glScissor(0, 0, 64, 24);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    std::vector<uint8_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(w.ReadPixels(px, pw, ph));
    ASSERT_EQ(px.size(), 64u * 48u * 4u);
    // Four bytes per pixel, red first: byte 2 is the blue of the first pixel, and 47 * 64 * 4 is
    // where the top row starts.
    EXPECT_EQ(px[2], 255);                      // bottom-left is blue
    EXPECT_EQ(px[(47 * 64) * 4 + 0], 255);      // top-left is red
    const test::ScratchDir scratch;
    const std::string path = scratch.File("window_capture.png");
    ASSERT_TRUE(w.SaveScreenshot(path));
    std::vector<uint8_t> bytes, back;
    ASSERT_TRUE(ImageCodec::ReadFile(path, bytes));
    int bw = 0, bh = 0;
    ASSERT_TRUE(ImageCodec::Decode(bytes.data(), bytes.size(), back, bw, bh));
    // Equal only if saving and decoding bring the rows back in the order of the capture, bottom
    // first.
    EXPECT_EQ(back, px);

    w.Resize(80, 60);
    EXPECT_EQ(w.drawableWidth(), 80);
    EXPECT_EQ(Screen::width(), 80);
    EXPECT_EQ(Screen::height(), 60);
    // The same vector is passed again and must take the new size, 80 * 60 * 4 = 19200 bytes.
    ASSERT_TRUE(w.ReadPixels(px, pw, ph));
    EXPECT_EQ(pw, 80);
    EXPECT_EQ(px.size(), 80u * 60u * 4u);
}
