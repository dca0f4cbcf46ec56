/*
 * Checks that UndoRedoDetailStack brings details back to recorded states. A StackElement ties a
 * state to the detail it belongs to and is added before that detail changes. Undo writes the state
 * into the detail itself and keeps the replaced one for Redo, which works the same way in reverse.
 */
#include <vnproject/UndoRedoDetailStack.h>

#include <gtest/gtest.h>

namespace
{
DetailData Value(double v)
{
    DetailData d("pass", "recovery", "double", "%");
    d.SetValue(v);
    return d;
}
} // namespace

TEST(UndoRedo, EmptyStacksChangeNothing)
{
    UndoRedoDetailStack stack;
    EXPECT_FALSE(stack.UndoPossible());
    EXPECT_FALSE(stack.RedoPossible());
    stack.Undo();
    stack.Redo();
    EXPECT_FALSE(stack.UndoPossible());
}

TEST(UndoRedo, RestoresExactValuesBothWays)
{
    DetailData d = Value(1.0 / 3.0);
    UndoRedoDetailStack stack;
    stack.Add(StackElement(&d));
    d.SetValue(2.0 / 7.0);
    stack.Add(StackElement(&d));
    d.SetValue(0.1 + 0.2);
    stack.Undo();
    EXPECT_EQ(d.GetDoubleValue(), 2.0 / 7.0);
    stack.Undo();
    EXPECT_EQ(d.GetDoubleValue(), 1.0 / 3.0);
    EXPECT_FALSE(stack.UndoPossible());
    stack.Redo();
    EXPECT_EQ(d.GetDoubleValue(), 2.0 / 7.0);
    stack.Redo();
    EXPECT_EQ(d.GetDoubleValue(), 0.1 + 0.2);
    EXPECT_FALSE(stack.RedoPossible());
    EXPECT_TRUE(stack.UndoPossible());
}

TEST(UndoRedo, NewRecordKeepsUndoneStepsForRedo)
{
    DetailData d = Value(1);
    UndoRedoDetailStack stack;
    stack.Add(StackElement(&d));
    d.SetValue(2.0);
    stack.Undo();
    EXPECT_EQ(d.GetDoubleValue(), 1.0);
    stack.Add(StackElement(&d));
    d.SetValue(3.0);
    // Adding a record left the undone 2 in place, so Redo brings it back and puts the current 3 on
    // the undo side. The next Undo therefore gives 3, not the recorded 1.
    stack.Redo();
    EXPECT_EQ(d.GetDoubleValue(), 2.0);
    stack.Undo();
    EXPECT_EQ(d.GetDoubleValue(), 3.0);
}

TEST(UndoRedo, TheWholeDetailIsRestored)
{
    DetailData d = Value(5);
    DetailData other("a", "b", "long", "");
    UndoRedoDetailStack stack;
    stack.Add(StackElement(&d));
    // This form takes the state and its target separately, so Undo can write a 9 that "other"
    // never held.
    stack.Add(StackElement(Value(9), other));
    d.SetUnit("m3/h");
    d.SetMaxValue(10.0);
    d.SetRangeFlag(1);
    d.SetChanged(true);
    stack.Undo(); // restores "other" to the given state
    EXPECT_EQ(other.GetDoubleValue(), 9.0);
    stack.Undo();
    EXPECT_EQ(d.GetUnit(), "%");
    EXPECT_FALSE(d.HasLimits());
    EXPECT_EQ(d.GetRangeFlag(), 0);
    EXPECT_FALSE(d.HasChanged());
}
