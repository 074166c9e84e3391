// The mouse record fed with synthetic window messages through its bound receiver, and latched.
#include "Input/Mouse.h"

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Input/MouseInputFunction.h"
#include "Support/Pools.h"

#include <gtest/gtest.h>

namespace {

class MouseTest : public PoolTest {
 protected:
  // The root is published through the core services because BindWindowFunction reaches it from
  // there: the tests below find the mouse's entries in root_ after binding. TearDown clears the
  // pointer so it does not outlive root_.
  void SetUp() override {
    InternKnownKeys();
    GetCoreServices().pRootDatabase = &root_;
  }
  void TearDown() override { GetCoreServices().pRootDatabase = nullptr; }

  // Every message goes through the receiver as the window procedure would call it.
  void Send(UINT message, int x, int y, WPARAM wParam = 0) {
    // MAKELPARAM puts x in the low word and y in the high word, the way the window layer passes
    // client coordinates.
    receiver_.Call(nullptr, message, wParam, MAKELPARAM(x, y));
  }
  // The wheel distance goes in the high word of wParam as notches times WHEEL_DELTA, so Wheel(-2,
  // ...) sends -240.
  void Wheel(int notches, int x, int y) { Send(WM_MOUSEWHEEL, x, y, MAKEWPARAM(0, notches * WHEEL_DELTA)); }

  Database root_;
  Mouse mouse_;
  MouseMessageFunction receiver_{&Mouse::OnWindowMessage, &mouse_};
};

TEST_F(MouseTest, ButtonMessagesSetTheirButtonAtTheNextLatch) {
  struct Case {
    UINT down;
    UINT up;
    int button;
  };
  const Case cases[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, kMouseButtonLeft},
                        {WM_MBUTTONDOWN, WM_MBUTTONUP, kMouseButtonMiddle},
                        {WM_RBUTTONDOWN, WM_RBUTTONUP, kMouseButtonRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Send(c.down, 10, 10);
    // A button message only sets a pending state, and queries see it once Latch copies it over.
    EXPECT_FALSE(mouse_.IsButtonDown(c.button)) << "pending until the latch";
    mouse_.Latch();
    for (int other = 0; other < 3; ++other) EXPECT_EQ(mouse_.IsButtonDown(other), other == c.button);
    EXPECT_TRUE(mouse_.IsButtonTriggered(c.button));
    EXPECT_FALSE(mouse_.IsButtonUp(c.button));
    // A second latch with no up message keeps the button down and drops the triggered flag, which
    // lasts for one latch only.
    mouse_.Latch();
    EXPECT_TRUE(mouse_.IsButtonDown(c.button)) << "held while no up message came";
    EXPECT_FALSE(mouse_.IsButtonTriggered(c.button));
    Send(c.up, 10, 10);
    mouse_.Latch();
    EXPECT_TRUE(mouse_.IsButtonUp(c.button));
    EXPECT_FALSE(mouse_.IsButtonDown(c.button));
  }
}

TEST_F(MouseTest, APressAndReleaseBetweenLatchesIsNotSeen) {
  // Down and up both arrive before the latch, so the pending state is back to released and the
  // latch shows the button neither down nor triggered.
  Send(WM_LBUTTONDOWN, 0, 0);
  Send(WM_LBUTTONUP, 0, 0);
  mouse_.Latch();
  EXPECT_FALSE(mouse_.IsButtonDown(kMouseButtonLeft));
  EXPECT_FALSE(mouse_.IsButtonTriggered(kMouseButtonLeft));
}

TEST_F(MouseTest, MovesAndDoubleClicksChangeNoButton) {
  for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK}) {
    // The MK_ flags in wParam name all three buttons, yet neither moves nor double-clicks set any
    // button; only the down and up messages do.
    Send(message, 5, 5, MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
    mouse_.Latch();
    for (int button = 0; button < 3; ++button) EXPECT_TRUE(mouse_.IsButtonUp(button)) << message;
  }
}

TEST_F(MouseTest, DeltaIsPreviousMinusNewAndPersistsUntilTheNextMessage) {
  Send(WM_MOUSEMOVE, 100, 50);
  Send(WM_MOUSEMOVE, 110, 45);  // right and up
  // Delta is previous minus new: 100 - 110 = -10 and 50 - 45 = 5.
  EXPECT_EQ(mouse_.GetDeltaPosition()->x, -10);
  EXPECT_EQ(mouse_.GetDeltaPosition()->y, 5);
  mouse_.Latch();
  mouse_.Latch();
  EXPECT_EQ(mouse_.GetDeltaPosition()->x, -10) << "the latch does not clear the delta";
  EXPECT_EQ(mouse_.GetPosition()->x, 110);
  EXPECT_EQ(mouse_.GetPosition()->y, 45);

  // Every positioned message updates position and delta, not only moves, so a click at the current
  // position makes the delta 0.
  Send(WM_LBUTTONDOWN, 110, 45);  // a click where the pointer rests
  EXPECT_EQ(mouse_.GetDeltaPosition()->x, 0);
  EXPECT_EQ(mouse_.GetDeltaPosition()->y, 0);

  Send(WM_MOUSEMOVE, -3, -7);  // left of and above the client area
  EXPECT_EQ(mouse_.GetPosition()->x, -3);
  EXPECT_EQ(mouse_.GetPosition()->y, -7);
  // Negative coordinates come back signed: 110 - (-3) = 113 and 45 - (-7) = 52.
  EXPECT_EQ(mouse_.GetDeltaPosition()->x, 113);
  EXPECT_EQ(mouse_.GetDeltaPosition()->y, 52);
}

TEST_F(MouseTest, SeveralWheelNotchesGiveOneCodeForOneFrame) {
  Send(WM_MOUSEMOVE, 40, 30);
  Wheel(1, 40, 30);
  Wheel(-2, 40, 30);
  Wheel(3, 40, 30);
  EXPECT_EQ(*mouse_.GetWheel(), MOUSE_WHEEL_NONE) << "pending until the latch";
  mouse_.Latch();
  // Up, down and up notches arrive before one latch, and the last notch's direction is the one
  // latched. A second latch with no wheel message clears it.
  EXPECT_EQ(*mouse_.GetWheel(), MOUSE_WHEEL_UP) << "the last notch's direction";
  mouse_.Latch();
  EXPECT_EQ(*mouse_.GetWheel(), MOUSE_WHEEL_NONE);
  Wheel(-1, 40, 30);
  mouse_.Latch();
  EXPECT_EQ(*mouse_.GetWheel(), MOUSE_WHEEL_DOWN);

  // A zero distance leaves the pending code as it is.
  Wheel(1, 40, 30);
  // Zero notches give no direction, so the up notch before it stays pending.
  Wheel(0, 40, 30);
  mouse_.Latch();
  EXPECT_EQ(*mouse_.GetWheel(), MOUSE_WHEEL_UP);
}

TEST_F(MouseTest, AWheelNotchWhereThePointerRestsIsNoMovement) {
  Send(WM_MOUSEMOVE, 400, 300);
  Send(WM_MOUSEMOVE, 401, 300);
  // The notch carries the resting position, so the delta it computes is 401 - 401 = 0 rather than
  // a jump.
  Wheel(1, 401, 300);  // the window layer puts client coordinates in every mouse message
  EXPECT_EQ(mouse_.GetPosition()->x, 401);
  EXPECT_EQ(mouse_.GetPosition()->y, 300);
  EXPECT_EQ(mouse_.GetDeltaPosition()->x, 0);
  EXPECT_EQ(mouse_.GetDeltaPosition()->y, 0);
}

TEST_F(MouseTest, ButtonNumbersOutside0To2AreNoButton) {
  for (UINT message : {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN}) Send(message, 0, 0);
  mouse_.Latch();
  // Out-of-range numbers answer false to all three queries, IsButtonUp included, even while the
  // three valid buttons are down.
  for (int button : {-1, 3, 4, 1000}) {
    EXPECT_FALSE(mouse_.IsButtonDown(button)) << button;
    EXPECT_FALSE(mouse_.IsButtonUp(button)) << button;
    EXPECT_FALSE(mouse_.IsButtonTriggered(button)) << button;
  }
}

TEST_F(MouseTest, AnUnboundReceiverIgnoresMessages) {
  MouseMessageFunction unbound;
  EXPECT_FALSE(unbound.IsBound());
  // Calling an unbound receiver must do nothing. A receiver built with a null instance also counts
  // as unbound.
  unbound.Call(nullptr, WM_LBUTTONDOWN, 0, 0);
  EXPECT_FALSE(MouseMessageFunction(&Mouse::OnWindowMessage, nullptr).IsBound());
  EXPECT_TRUE(receiver_.IsBound());
}

TEST_F(MouseTest, BindingClearsButtonsAndWheelButKeepsThePosition) {
  Send(WM_MOUSEMOVE, 20, 20);
  Send(WM_MOUSEMOVE, 25, 22);
  Send(WM_RBUTTONDOWN, 25, 22);
  Wheel(1, 25, 22);
  mouse_.Latch();
  Wheel(-1, 25, 22);
  Send(WM_LBUTTONDOWN, 25, 22);
  // Binding resets the latched right button and wheel at once, and also the pending left button
  // and wheel, since the next latch shows neither. The position stays at 25, 22.
  mouse_.BindWindowFunction();
  EXPECT_TRUE(mouse_.IsButtonUp(kMouseButtonRight));
  EXPECT_EQ(*mouse_.GetWheel(), MOUSE_WHEEL_NONE);
  mouse_.Latch();
  EXPECT_TRUE(mouse_.IsButtonUp(kMouseButtonLeft)) << "pending buttons are cleared too";
  EXPECT_FALSE(mouse_.IsButtonTriggered(kMouseButtonRight));
  EXPECT_EQ(*mouse_.GetWheel(), MOUSE_WHEEL_NONE) << "pending wheel cleared too";
  EXPECT_EQ(mouse_.GetPosition()->x, 25);
  EXPECT_EQ(mouse_.GetDeltaPosition()->y, 0);
}

TEST_F(MouseTest, RootEntriesRouteWindowMessagesToTheBoundMouse) {
  // With no entry in root_, the call reports false.
  EXPECT_FALSE(CallMouseInputFunction(root_, nullptr, WM_LBUTTONDOWN, 0, 0)) << "nothing bound yet";
  mouse_.BindWindowFunction();
  EXPECT_EQ(root_.GetType("InputFunction"), META_OTHER);
  EXPECT_EQ(root_.GetType("MouseInputFunction"), META_OTHER);
  // Binding stores the receiver itself under "InputFunction" and, under "MouseInputFunction", a
  // base-class pointer that must point at that stored value.
  DataHandle<MouseMessageFunction> stored = root_.GetHandle<MouseMessageFunction>("InputFunction");
  DataHandle<BaseMessageFunction*> pointer = root_.GetHandle<BaseMessageFunction*>("MouseInputFunction");
  ASSERT_TRUE(stored.IsValid());
  ASSERT_TRUE(pointer.IsValid());
  EXPECT_EQ(*pointer, static_cast<BaseMessageFunction*>(&*stored));

  // The routed call reaches mouse_ through that pointer; lParam carries 7, 8, so the latched
  // position has y = 8.
  EXPECT_TRUE(CallMouseInputFunction(root_, nullptr, WM_MBUTTONDOWN, 0, MAKELPARAM(7, 8)));
  mouse_.Latch();
  EXPECT_TRUE(mouse_.IsButtonTriggered(kMouseButtonMiddle));
  EXPECT_EQ(mouse_.GetPosition()->y, 8);
}

TEST_F(MouseTest, RebindingNeverLeavesThePointerBehindItsValue) {
  mouse_.BindWindowFunction();
  Mouse other;
  other.BindWindowFunction();  // replaces "InputFunction": the old value is freed
  DataHandle<BaseMessageFunction*> pointer = root_.GetHandle<BaseMessageFunction*>("MouseInputFunction");
  ASSERT_TRUE(pointer.IsValid());
  // After the second bind, the pointer entry must name the new stored value, so messages reach
  // only other.
  EXPECT_EQ(*pointer, static_cast<BaseMessageFunction*>(&*root_.GetHandle<MouseMessageFunction>("InputFunction")));
  EXPECT_TRUE(CallMouseInputFunction(root_, nullptr, WM_LBUTTONDOWN, 0, 0));
  other.Latch();
  mouse_.Latch();
  EXPECT_TRUE(other.IsButtonDown(kMouseButtonLeft));
  EXPECT_FALSE(mouse_.IsButtonDown(kMouseButtonLeft));
}

TEST_F(MouseTest, APointerLeftBehindByItsValueIsNotFollowed) {
  mouse_.BindWindowFunction();
  root_.Remove("InputFunction");  // the pointer entry now names freed memory
  // Once the value is removed, the call returns false instead of following the pointer, and mouse_
  // sees no press.
  EXPECT_FALSE(CallMouseInputFunction(root_, nullptr, WM_LBUTTONDOWN, 0, 0));

  mouse_.Latch();
  EXPECT_FALSE(mouse_.IsButtonDown(kMouseButtonLeft));

  root_.Add(5, "MouseInputFunction");  // a value of another type under the name
  // Whatever the call prints for the wrongly typed entry is captured to keep it out of the test
  // output; the call must still return false.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(CallMouseInputFunction(root_, nullptr, WM_LBUTTONDOWN, 0, 0));
  testing::internal::GetCapturedStdout();
}

}  // namespace
