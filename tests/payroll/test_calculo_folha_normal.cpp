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
#include <string>
#include <vector>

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

TEST_F(CalculoFolhaNormalTest, AnEmployeeWithNothingToStoreIsNamedInTheList) {
    // Employee 98: employee 1's contract with no salary, so that no item of hers has a value.
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL, "
         "BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL, "
         "BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, "
         "BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP) select BDCODEMP, 98, 'Sem Verbas', "
         "BDCPFCOL, '000098', BDSEXOCOL, BDDATANASCCOL, BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, "
         "BDCONTRCOL, BDCATEGORIACOL, 0, BDHORASMESCOL, BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, "
         "BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, 'FALSE' from "
         "QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 1");
    TComponent owner(nullptr);
    TInconsistencias_JOV inconsistencias;
    CalculaJaneiroDemo(owner, inconsistencias, "BDCODCOL in (1, 98)");
    const auto r = ConexaoAtual()->Query("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows.at(0).at(0).AsInteger(), 1);
    std::vector<std::string> informados;
    for (const auto &i : inconsistencias.Itens())
        if (i.Tipo == TTipoInconsistencia::tiInformativo && i.Texto.find("nada foi gravado") != std::string::npos)
            informados.push_back(i.Texto);
    ASSERT_EQ(informados.size(), 1u);
    EXPECT_EQ(informados[0], "Empresa: 1, Colaborador: 98 - Sem Verbas: nenhuma verba com valor no cálculo; nada foi "
                             "gravado.");
    EXPECT_EQ(inconsistencias.CountErros(), 0);
}

} // namespace
} // namespace folha::test
