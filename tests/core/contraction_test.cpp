// The numbers are the formulas' own only while every product is rounded before it is added: a
// compiler that fuses a*b + c into one multiply-add (allowed by default on machines with FMA)
// rounds once and changes the last bits of the run. The build keeps contraction off; this test
// sees it when that option is lost or overridden.
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Read through volatile so that the compiler cannot work the result out while it compiles.
volatile double a = 1.0 + 0x1p-30;
volatile double b = 1.0 - 0x1p-30;
volatile double c = -1.0;

// The exact product 1 - 2^-60 rounds to 1, so the sum of the rounded product is 0, while a fused
// multiply-add keeps the -2^-60.
double ProductPlusSum(double x, double y, double z) { return x * y + z; }

TEST(Contraction, AProductIsRoundedBeforeItIsAdded) {
    const double x = a, y = b, z = c;
    EXPECT_EQ(ProductPlusSum(x, y, z), 0.0);
    EXPECT_EQ(std::fma(x, y, z), -0x1p-60) << "the check itself must tell the two forms apart";
}

}  // namespace
