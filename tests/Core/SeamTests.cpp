/*
 * Installs test services into a Seam and checks which object Get serves. Set swaps the pointer and
 * returns the previous one, so nested installs unwind in reverse by handing each saved pointer
 * back. With nothing installed, GetInstalled is null while Get still serves a null form.
 */
#include "Runtime/Core/Seam.h"

#include <gtest/gtest.h>

namespace
{
class ISeamTestService
{
  public:
    virtual ~ISeamTestService() = default;
    virtual int Answer() { return 0; }
};

class SeamTestService : public ISeamTestService
{
  public:
    explicit SeamTestService(int answer) : m_Answer(answer) {}
    int Answer() override { return m_Answer; }

  private:
    int m_Answer;
};

// An interface without bodies of its own, served by a null class.
class ISeamTestStore
{
  public:
    virtual ~ISeamTestStore() = default;
    virtual int Count() = 0;
};

class NullSeamTestStore final : public ISeamTestStore
{
  public:
    int Count() override { return -1; }
};

// constinit demands constant initialisation, so both seams are ready before any dynamic
// initialiser runs.
constinit Seam<ISeamTestService> s_SeamTestServiceSeam;
constinit Seam<ISeamTestStore, NullSeamTestStore> s_SeamTestStoreSeam;
} // namespace

TEST(Seam, InstallsHandBackThePreviousImplementationSoTestsCanNestThem)
{
    EXPECT_EQ(s_SeamTestServiceSeam.Get().Answer(), 0) << "the null form serves first";
    EXPECT_EQ(s_SeamTestServiceSeam.GetInstalled(), nullptr);

    SeamTestService outer(1), inner(2);
    ISeamTestService* const beforeOuter = s_SeamTestServiceSeam.Set(&outer);
    ISeamTestService* const beforeInner = s_SeamTestServiceSeam.Set(&inner);
    EXPECT_EQ(s_SeamTestServiceSeam.Get().Answer(), 2);
    EXPECT_EQ(s_SeamTestServiceSeam.GetInstalled(), &inner);

    // Restoring matters: the seams outlive this test, while outer and inner die with it.
    EXPECT_EQ(s_SeamTestServiceSeam.Set(beforeInner), &inner);
    EXPECT_EQ(s_SeamTestServiceSeam.Get().Answer(), 1);
    EXPECT_EQ(s_SeamTestServiceSeam.Set(beforeOuter), &outer);
    EXPECT_EQ(beforeOuter, nullptr);
    EXPECT_EQ(s_SeamTestServiceSeam.Get().Answer(), 0) << "null put the null form back";
}

TEST(Seam, ASeparateNullFormServesAnInterfaceWithoutBodies)
{
    // The -1 comes from NullSeamTestStore, the only class here that returns it.
    EXPECT_EQ(s_SeamTestStoreSeam.Get().Count(), -1);
    EXPECT_EQ(s_SeamTestStoreSeam.GetInstalled(), nullptr);
}
