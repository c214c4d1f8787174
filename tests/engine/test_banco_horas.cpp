// The time bank on the demo company: the month's figures with the opening balance carried from the
// earlier months (employee 3: 10:30 credited in 11/2025, 4:45 debited in 12/2025, 2:00 and 1:30 in
// 01/2026; the company writes hours as hh.mm), and the checks of each entry an import brings in.
#include "engine/uQRHF_EMP_TLANBANCOHORASDBMGR.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace banco_horas_teste {

using Mgr = TQRHF_EMP_TLANBANCOHORASMGR;

// Each test writes to or reads from its own copy of the demo database. The opening balance is
// recomputed from the stored entries of the earlier months, so editing one month changes the later
// ones.
class BancoHorasTest : public DemoDatabaseTest {
protected:
    // Builds a new manager for each call, so the figures reflect what the table holds at that
    // moment, including changes a test has just made. Each row comes back as one text with its
    // columns joined by a bar: "3|5.45|2|1.3" is employee 3, opening balance 5:45, credit 2:00,
    // debit 1:30.
    static std::vector<std::string> Saldo(int prRef, const std::string &prCol = "BDCODCOL = 3") {
        std::unique_ptr<Mgr> m(Mgr::CreateMgr(nullptr, false, false));
        m->SelectSaldoCompetencia("BDCODEMP = 1", prCol, prRef);
        return LinhasDe(*m, {"BDCODCOL", "BDSALDOINICIAL", "BDCREDITO", "BDDEBITO"});
    }
};

TEST_F(BancoHorasTest, OSaldoInicialSomaOsMesesAnterioresEmHorasEMinutos) {
    EXPECT_EQ(Saldo(202511), std::vector<std::string>{"3|0|10.3|0"});
    EXPECT_EQ(Saldo(202512), std::vector<std::string>{"3|10.3|0|4.45"});
    // 10:30 - 4:45 = 5:45, not 5.85.
    EXPECT_EQ(Saldo(202601), std::vector<std::string>{"3|5.45|2|1.3"});
    // February has no entry of its own, yet a row appears because a balance is carried in: 5:45 +
    // 2:00 - 1:30 = 6:15.
    EXPECT_EQ(Saldo(202602), std::vector<std::string>{"3|6.15|0|0"});
    std::unique_ptr<Mgr> m(Mgr::CreateMgr(nullptr, false, false));
    // The raw value counts ten-thousandths, so 54500 is 5.45, the same hh.mm figure as in the
    // January row.
    EXPECT_EQ(m->GetSaldoInicial(1, 3, 202601), Currency::FromRaw(54500));
    EXPECT_EQ(m->GetSaldoInicial(1, 1, 202601), Currency());
    // Before the first entry there is neither movement nor balance, so no row comes back at all,
    // not a row of zeros.
    EXPECT_TRUE(Saldo(202510).empty());
}

TEST_F(BancoHorasTest, EmHorasDecimaisOuDevendoHoras) {
    // With the flag off the same stored digits are plain decimals: 10.30 - 4.45 = 5.85.
    Exec("update QRHF_BASE_TEMPCALC set BDREFHOREMP = 'FALSE' where BDCODEMP = 1");
    EXPECT_EQ(Saldo(202601), std::vector<std::string>{"3|5.85|2|1.3"});
    // Back to hh.mm, so that the 3.5 inserted next reads as 3:50 and not as three and a half
    // hours.
    Exec("update QRHF_BASE_TEMPCALC set BDREFHOREMP = 'TRUE' where BDCODEMP = 1");
    Exec("insert into QRHF_EMP_TLANBANCOHORAS (BDCODEMP, BDCODCOL, BDREFERENCIA, BDDEBITO, BDCREDITO) values (1, 5, "
         "202601, 3.5, 0)");
    // The employee owes 3:50 in February: a negative opening balance.
    EXPECT_EQ(Saldo(202602, "BDCODCOL = 5"), std::vector<std::string>{"5|-3.5|0|0"});
}

TEST_F(BancoHorasTest, ConsultaEEntradasExistentes) {
    std::unique_ptr<Mgr> m(Mgr::CreateMgr(nullptr, false, false));
    m->SelectConsulta("bh.BDCODEMP = 1", "bh.BDCODCOL = 3");
    // One row for each of the employee's three stored months.
    EXPECT_EQ(LinhasDe(*m, {"BDREFERENCIA", "BDNOMEMP", "BDDESCRICAO"}).size(), 3u);
    // The SQL is compared character by character, double and trailing blanks included; without
    // company or condition there is no where clause.
    EXPECT_EQ(Mgr::GetSqlBancoHorasExistentes(Variant(), ""),
              "Select * from QRHF_EMP_TLANBANCOHORAS order by bdCODEMP,bdCODCOL,bdREFERENCIA ");
    EXPECT_EQ(Mgr::GetSqlBancoHorasExistentes(Variant(1), "BDREFERENCIA > 202511"),
              "Select * from QRHF_EMP_TLANBANCOHORAS where bdCODEMP = 1 and  BDREFERENCIA > 202511   order by "
              "bdCODEMP,bdCODCOL,bdREFERENCIA ");
    // Removing December's debit leaves only November's 10:30 to carry into January.
    m->DeleteLanc(1, 3, 202512);
    EXPECT_EQ(Saldo(202601), std::vector<std::string>{"3|10.3|2|1.3"});
}

// One imported entry and the texts it must raise. A zero in colaborador or referencia means that
// the field was not informed.
struct CasoImportacao {
    const char *nome;
    int colaborador, referencia;
    bool substituir;
    const char *mensagens; //!< the attention texts, one a line
};

TEST_F(BancoHorasTest, AsVerificacoesDeCadaEntradaImportada) {
    // Employee 28 leaves on 20/01/2026; employee 27 was admitted on 12/01/2026; employee 3 has 01/2026.
    const CasoImportacao casos[] = {
        {"terminated in the month", 28, 202601, false, "Lançamento de banco de horas: colaborador está demitido!\n"},
        {"the month before the termination", 28, 202512, false, ""},
        {"the admission month", 27, 202601, false, ""},
        {"before the admission", 27, 202512, false,
         "Lançamento de banco de horas - data de admissão '12/01/2026': data de lançamento anterior a data de "
         "admissão!\n"},
        {"an entry that exists", 3, 202601, false, "Lançamento de banco de horas: lançamento já cadastrado!\n"},
        {"an entry that exists, replaced", 3, 202601, true, ""},
        {"no month, no employee", 0, 0, false,
         "Lançamento de banco de horas: competência não informada!\nLançamento de banco de horas: colaborador não "
         "informado!\n"},
    };
    for (const CasoImportacao &c : casos) {
        // A new copy for each case, because a replacing import deletes a stored entry that another
        // case expects to find.
        TestDatabase copia(Conteudo::Demo);
        std::unique_ptr<Mgr> m(Mgr::CreateMgr(nullptr, false, true));
        // The existing entries and the replace option are set before the new record is posted, and
        // the checks run on that posted record.
        m->SetDAOBancoHorasExistentes(Variant(1), "");
        m->SubstituirImportacao(c.substituir);
        m->PrepareGravacao();
        m->Append();
        m->SetCODEMP(1);
        m->SetCODCOL(c.colaborador);
        m->SetREFERENCIA(c.referencia);
        m->SetCREDITO(Currency::FromUnits(1));
        m->Post();
        TInconsistencias_JOV lista;
        m->GetInconsistenciaRegistroDAO(lista);
        std::string textos;
        for (const TInconsistencia &i : lista.Itens()) {
            EXPECT_EQ(i.Tipo, TTipoInconsistencia::tiAtencao) << c.nome;
            EXPECT_EQ(i.Categoria,
                      (TCategoriaInconsistencia{"Empresa: 1", "Colaborador: " + std::to_string(c.colaborador)}))
                << c.nome;
            textos += i.Texto + "\n";
        }
        // The texts are joined in the order they were raised, so the missing month must be named
        // before the missing employee.
        EXPECT_EQ(textos, c.mensagens) << c.nome;
        // A replaced entry is deleted at once, before the import writes anything.
        if (c.substituir) {
            EXPECT_TRUE(
                LinhasDe("select 1 from QRHF_EMP_TLANBANCOHORAS where BDCODCOL = 3 and BDREFERENCIA = 202601").empty());
        }
    }
}

} // namespace banco_horas_teste
} // namespace folha::test
