// The normal payroll of a month in which the employee enjoys a vacation calculated and stored before:
// the salary for the days worked, the vacation items of the month with their counterparts, the INSS of
// the month on the month's whole base and the vacation's IRRF kept apart.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class FolhaNormalFeriasTest : public DemoDatabaseTest {
protected:
    void SetUp() override { VerbasDeFerias(); }

    static void Verba(int prCodigo, const std::string &prDescricao, const std::string &prClasse, int prTipo,
                      const std::string &prFormula, int prInss, int prIr) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (" +
             std::to_string(prCodigo) + ", '" + prDescricao + "', '" + prDescricao.substr(0, 15) + "', '" + prClasse +
             "', 300, " + (prFormula.empty() ? "null" : "'" + prFormula + "'") + ")");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER) "
             "values (" +
             std::to_string(prCodigo) + ", 201901, " + std::to_string(prTipo) + ", 0, " + std::to_string(prInss) +
             ", " + std::to_string(prIr) + ")");
    }
    static void DaEmpresa(int prCodigo, const std::string &prClasse) {
        Exec("delete from QRHF_BASE_TVERBASEMP where BDCODEMP = 1 and BDCLASSIFVEREMP = '" + prClasse + "'");
        Exec("insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values (1, '" +
             prClasse + "', " + std::to_string(prCodigo) + ", -1)");
    }

    //! The vacation's own items (calculation of type 6) and the normal payroll's items that show them.
    static void VerbasDeFerias() {
        Verba(7501, "Férias", "3.001.0.0", 0, "", 2, 2);
        Verba(7502, "1/3 de férias", "3.002.0.0", 0, "", 2, 2);
        Verba(7503, "INSS de férias", "9.010.0.1", 1, "", 0, 0);
        Verba(7504, "IRRF de férias", "9.010.1.1", 1, "", 0, 0);
        Verba(7511, "Férias no mês", "0.100.0.0", 0, "valferiasfolha(7501)", 1, 0);
        Verba(7512, "1/3 de férias no mês", "0.110.0.0", 0, "valferiasfolha(7502)", 1, 0);
        Verba(7513, "INSS sobre férias", "9.010.0.2", 1, "valinssferfol", 0, 0);
        Verba(7514, "IRRF sobre férias", "9.010.1.2", 1, "valirferfol", 0, 0);
        Verba(7515, "Líquido de férias pago", "0.190.0.0", 1,
              "valferiasfolha(7501, 7502) - valinssferfol - valirferfol", 0, 0);
        DaEmpresa(7513, "9.010.0.2");
        DaEmpresa(7514, "9.010.1.2");
        DaEmpresa(7515, "0.190.0.0");
        Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (1, 7501, 7511)");
        Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (1, 7502, 7512)");
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

TEST_F(FolhaNormalFeriasTest, Explora) {
    // Luciana: 20 days from 12/01/2026 of her period 01/10/2024 - 30/09/2025.
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE, BDDATAPAGFE) values (1, 8, '2024-10-01', 1, '2025-09-30', '2026-01-12', "
         "'2026-01-31', 20, '2026-01-09')");
    Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE, "
         "BDBASEINSSRFE, BDALIQINSSRFE, BDVALORINSSRFE, BDBASEIRRFE, BDALIQIRRFE, BDVALORIRRFE) values (1, 8, "
         "'2024-10-01', 1, 202601, 20, 5064, 14, 510.47, 4456.80, 22.5, 22.92)");
    for (auto [verba, valor, fn] : {std::tuple{7501, "3798", 7511}, {7502, "1266", 7512}, {7503, "510.47", 7513},
                                    {7504, "22.92", 7514}})
        Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, "
             "BDVALVRFE, BDCODVERFN) values (1, 8, '2024-10-01', 1, 202601, " +
             std::to_string(verba) + ", " + valor + ", " + std::to_string(fn) + ")");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 8");
    std::cerr << TextosDaLista(lista);
    for (const auto &l : LinhasDe("select I.BDCODVER, V.BDDESCVER, I.BDREFVFN, I.BDVALVFN from QRHF_EMP_TVERBAFN I join "
                                  "QRH_BASE_TVERBAS V on V.BDCODVER = I.BDCODVER where I.BDCODCOL = 8 and I.BDREFFN = "
                                  "202601 order by I.BDCODVER"))
        std::cerr << l << "\n";
    auto r = ConexaoAtual()->Query("select * from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 8 and BDREFFN = 202601");
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (!r.rows.empty() && !r.rows[0][i].IsNull() && r.rows[0][i].AsString() != "0")
            std::cerr << r.columns[i].name << "=" << r.rows[0][i].AsString() << " ";
    std::cerr << "\n";
}

} // namespace
} // namespace folha::test
