// The normal monthly payroll run over the demo company: every selected employee is calculated and
// stored.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha::test {
namespace {

class CalculoFolhaNormalTest : public DemoDatabaseTest {};

TEST_F(CalculoFolhaNormalTest, StoresOneHeaderPerCalculatedEmployee) {
    TComponent owner(nullptr);
    TInconsistencias_JOV inconsistencias;
    CalculaJaneiroDemo(owner, inconsistencias, "BDCODCOL in (1, 2)");
    const auto r = ConexaoAtual()->Query("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601");
    EXPECT_EQ(2, r.rows.at(0).at(0).AsInteger());
}

} // namespace
} // namespace folha::test
