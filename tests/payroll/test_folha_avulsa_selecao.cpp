// The general run of the one-off payroll: a type condition counts as profit sharing by its last
// character (a digit 1), which makes a run of one date take every active employee.
#include "payroll/other/oneoff/uQRHF_EMP_TFOLHAAVULSADBMGR.h"

#include <gtest/gtest.h>

#include <string>

namespace folha::test {
namespace {

TEST(FolhaAvulsaSelecao, CondicaoDoTipoEPLRPeloUltimoDigito) {
    const struct {
        const char *condicao;
        bool plr;
    } casos[] = {
        {"BDCODTCA = 1", true},
        {"BDCODTCA = 11", true},
        {"BDCODTCA = 21 ", true},
        {"BDCODTCA in (1,2)", false},
        {"BDCODTCA = 2", false},
        {"BDCODTCA = 10", false},
        {"", false},
        {"BDCODTCA in (2,1)", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CondicaoTipoEhPLR(c.condicao), c.plr) << c.condicao;
}

} // namespace
} // namespace folha::test
