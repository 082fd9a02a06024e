/*
 * Builds type trees by running an object's transfer functions against a generator, then checks
 * what the nodes hold. BuildTree opens a root named "Base", lets SerializeFields report the fields
 * and closes the root. Begin and end calls must pair up, because the node left open is the one
 * that receives the next child. Sizes, flags and offsets are checked on the finished tree, and one
 * test drives the generator by hand to see a size while the root is still open.
 */
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A structure of fixed size: three floats of 4 bytes, so 12 bytes with members at offsets 0, 4 and
// 8. GetTypeString supplies the node type, which is why the tests expect "Vector3f" and not the
// C++ name.
struct Vector3
{
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
    float x = 0, y = 0, z = 0;
};

// A named asset: the root, then m_Name with meta flag 1.
struct Named
{
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name", 1);
    }
    std::string m_Name;
};

// The order of calls matters here. SetVersion runs while the root is the open node, so the version
// lands on the root. Align runs straight after m_Enabled and marks that field's node; moved below
// m_Values it would no longer mark m_Enabled.
struct Placed
{
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        transfer.Transfer(m_LocalPosition, "m_LocalPosition");
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(m_Values, "m_Values");
    }
    Vector3 m_LocalPosition;
    bool m_Enabled = false;
    std::vector<int32_t> m_Values;
};

// Passes the object's address and size along with the tree, which gives the generator something to
// measure byte offsets against.
template <class T> TypeTree BuildTree(T& object, const char* className, uint32_t options = 0)
{
    TypeTree tree;
    TypeTreeGenerator generator(tree, options, &object, sizeof(object));
    generator.BeginNode("Base", className, &object, 0);
    object.SerializeFields(generator);
    generator.EndNode();
    return tree;
}

// The index must be below the number of children, since advancing past the end and reading there
// is undefined.
const TypeTree& Child(const TypeTree& node, size_t index)
{
    auto it = node.m_Children.begin();
    std::advance(it, index);
    return *it;
}
} // namespace

TEST(TypeTree, NamedObjectTreeCarriesFlagsDownAndSizesUp)
{
    Named named;
    const TypeTree tree = BuildTree(named, "NamedObject");
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "NamedObject");
    EXPECT_EQ(tree.m_ByteSize, -1);
    // The array itself carries 0x4000, and the nodes above it carry 0x8000. Flag 1, given to
    // m_Name, travels the other way, to the nodes below. So m_Name has 0x8000 + 1, the array
    // 0x4000 + 1, and "size" and the char just 1.
    EXPECT_EQ(tree.m_MetaFlag, 0x8000u);
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree& name = Child(tree, 0);
    EXPECT_EQ(name.m_Type, "string");
    EXPECT_EQ(name.m_MetaFlag, 0x8001u);
    EXPECT_EQ(name.m_ByteOffset, 0);
    const TypeTree& array = Child(name, 0);
    EXPECT_EQ(array.m_Name, "Array");
    EXPECT_EQ(array.m_IsArray, 1);
    EXPECT_EQ(array.m_ByteSize, -1);
    EXPECT_EQ(array.m_MetaFlag, 0x4001u);
    ASSERT_EQ(array.m_Children.size(), 2u);
    EXPECT_EQ(Child(array, 0).m_Name, "size");
    EXPECT_EQ(Child(array, 0).m_MetaFlag, 1u);
    EXPECT_EQ(Child(array, 1).m_Type, "char");
    EXPECT_EQ(Child(array, 1).m_ByteSize, 1);
    EXPECT_EQ(Child(array, 1).m_MetaFlag, 1u);
    // Indices in visiting order.
    EXPECT_EQ(tree.m_Index, 0);
    EXPECT_EQ(name.m_Index, 1);
    // Numbering is depth first, parent before children: Base 0, m_Name 1, Array 2, size 3, and the
    // char element 4.
    EXPECT_EQ(Child(array, 1).m_Index, 4);
}

TEST(TypeTree, StructuresArraysVersionsAndPaths)
{
    Placed placed;
    const TypeTree tree = BuildTree(placed, "Placed");
    EXPECT_EQ(tree.m_Version, 3);
    const TypeTree* position = TypeTree::FindChildByPath(tree, "m_LocalPosition");
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->m_Type, "Vector3f");
    EXPECT_EQ(position->m_ByteSize, 12);
    const TypeTree* x = TypeTree::FindChildByPath(tree, "m_LocalPosition.x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->m_Type, "float");
    // m_LocalPosition is the first member of Placed, so x and y have offsets 0 and 4 whether
    // counted from the object or from the structure.
    EXPECT_EQ(x->m_ByteOffset, 0);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_LocalPosition.y")->m_ByteOffset, 4);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_LocalPosition.w"), nullptr);
    // The empty part between the two dots matches no child, so the search fails instead of
    // skipping it.
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_LocalPosition..x"), nullptr);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Enabled")->m_MetaFlag, 0x4000u);
    const TypeTree* element = TypeTree::FindChildByPath(tree, "m_Values.Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_Type, "int");
    // Element templates are not part of the object.
    EXPECT_EQ(element->m_ByteOffset, -1);
    EXPECT_EQ(element->m_DirectPtr, nullptr);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "m_Values")->m_Type, "vector");
    EXPECT_EQ(tree.m_ByteSize, -1);
}

TEST(TypeTree, ByteSizesAddUpUntilAnArray)
{
    TypeTree tree;
    // No object is given, so the test sets the leaf sizes itself, each one before its EndNode.
    TypeTreeGenerator generator(tree, 0);
    generator.BeginNode("Base", "Thing", nullptr, 0);
    generator.BeginNode("a", "SInt64", nullptr, 0);
    generator.GetActiveNode()->m_ByteSize = 8;
    generator.EndNode();
    generator.BeginNode("b", "int", nullptr, 0);
    generator.GetActiveNode()->m_ByteSize = 4;
    generator.EndNode();
    // 8 + 4 = 12 is already there while the root is open: a child's size is added by the time the
    // child closes. The array that follows has no fixed size and turns the whole sum into -1.
    EXPECT_EQ(tree.m_ByteSize, 12);
    generator.BeginArray("c", "Array", nullptr, 0);
    generator.EndArray();
    generator.EndNode();
    EXPECT_EQ(tree.m_ByteSize, -1);
}

TEST(TypeTree, EqualityAndCopy)
{
    Named a, b;
    TypeTree treeA = BuildTree(a, "NamedObject");
    TypeTree treeB = BuildTree(b, "NamedObject");
    EXPECT_TRUE(TypeTree::Equals(TypeTree(), TypeTree()));
    EXPECT_TRUE(TypeTree::Equals(treeA, treeB));
    // Bit 0x1 does not count in the comparison, but 0x4000 does. The first flip stays in place for
    // the second check, which is harmless because it has just been shown to make no difference.
    treeB.m_Children.front().m_MetaFlag ^= 0x1;
    EXPECT_TRUE(TypeTree::Equals(treeA, treeB));
    treeB.m_Children.front().m_MetaFlag ^= 0x4000;
    EXPECT_FALSE(TypeTree::Equals(treeA, treeB));

    TypeTree three;
    for (int i = 0; i < 3; ++i)
        three.AddChild().m_Name = "n" + std::to_string(i);
    TypeTree five;
    for (int i = 0; i < 5; ++i)
        five.AddChild();
    // Copying three children over five must drop the surplus two, and the copied children must
    // name the new tree as their father, not the one they came from.
    five = three;
    ASSERT_EQ(five.m_Children.size(), 3u);
    EXPECT_EQ(Child(five, 2).m_Name, "n2");
    EXPECT_EQ(Child(five, 2).m_Father, &five);
    EXPECT_TRUE(TypeTree::Equals(five, three));
}
