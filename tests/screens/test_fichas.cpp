// The employee record cards on a copy of the demo database: a pay-item card saved and read back (one
// transaction: a failing insert leaves the old card), its statements as baselines, its drawing in the
// order items are first met, the typed amounts refused when they are no number, the FGTS and IR managers'
// statements, the card consultations' totals lines and the filter dialog.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "screens/consultations/uConsultaFichas_Treeview.h"
#include "screens/consultations/uDigitacao_Padrao_Ficha_Folha.h"
#include "screens/consultations/uFICHAIRDBMGR.h"
#include "screens/consultations/uFichaFGTSDBMGR.h"
#include "screens/consultations/uFichaVerba.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha::test {
namespace fichas_teste {

//! A card whose list can be given a second cell of one pay item and month, which the table refuses.
class FichasTest : public DemoDatabaseTest {
protected:
    // The context gets its dialogs, company and month before the guard is built on it, so the
    // screens created in a test find all three already set.
    FichasTest() {
        contexto.Dialogos = &dialogos;
        contexto.Empresa = 1;
        contexto.Referencia = 202601;
        guard = std::make_unique<ContextoHostGuard>(contexto);
    }
    // Returns each row as "item|month|amount|type", ordered by month, item and type. It filters
    // neither month nor type, so a test also sees the rows a save had to leave alone.
    std::vector<std::string> Card(int col) {
        return LinhasDe("select BDCODVER, BDREFFHE, BDVVALFHE, BDTIPOFHE from QRHF_EMP_TFICHAHE where BDCODEMP = 1 "
                        "and BDCODCOL = " +
                        std::to_string(col) + " order by BDREFFHE, BDCODVER, BDTIPOFHE");
    }
    TDAOFactory dados{nullptr, "dmFolhaEmpresaCadastro", "tbFicha", ""};
    TRecordingDialogs dialogos;
    TContextoHost contexto;
    // Declared last, so it is destroyed first: the context and the dialogs it points to are still
    // alive when the guard goes.
    std::unique_ptr<ContextoHostGuard> guard;
};

// Compares the statements as whole texts without running them, so a changed column, condition or
// order shows up here even where the resulting rows would be the same.
TEST_F(FichasTest, TheCardsStatementsNameTheEmployeesOwnRowsOfTheRange) {
    ficha::TFichaHE he(nullptr, &dados);
    // Company, employee, then the first and last month as year and month in one number. Both ends
    // belong to the range, as the >= and <= below show.
    he.SetEmpCol(1, 3, 202501, 202512);
    EXPECT_EQ(he.SqlCarrega(), "select F.BDCODVER, F.BDREFFHE, F.BDVVALFHE from QRHF_EMP_TFICHAHE F where F.BDCODEMP "
                               "= 1 and F.BDCODCOL = 3 and F.BDREFFHE >= 202501 and F.BDREFFHE <= 202512 and "
                               "F.BDTIPOFHE = 0 and F.BDCCFHE = 0 order by F.BDREFFHE, F.BDCODVER");
    // The delete carries the same conditions as the load, type 0 and BDCCFHE 0 included. A save
    // can therefore remove only rows that the card could have read.
    EXPECT_EQ(he.SqlExclui(), "delete from QRHF_EMP_TFICHAHE where BDCODEMP = 1 and BDCODCOL = 3 and BDREFFHE >= "
                              "202501 and BDREFFHE <= 202512 and BDTIPOFHE = 0 and BDCCFHE = 0");
    // An item carries no company or employee: the statement takes those from SetEmpCol. The amount
    // is written with four decimals, 1234.5 as 1234.5000, and every column but the amount is in
    // the matching key.
    TItemFicha i;
    i.FVerba = 50;
    i.FRef = 202503;
    i.FRefVal = *Currency::Parse("1234.5");
    EXPECT_EQ(he.SqlGrava(i), "update or insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, "
                              "BDTIPOFHE, BDCCFHE, BDVVALFHE) values (1,3,50,202503,0,0,1234.5000) matching (BDCODEMP, "
                              "BDCODCOL, BDCODVER, BDREFFHE, BDTIPOFHE, BDCCFHE)");
    // The list turns the plain delete into one that spares its own cells: each item and month pair
    // becomes one "or" term, in the order added.
    he.AddLista(50, 202503, i.FRefVal);
    he.AddLista(52, 202504, i.FRefVal);
    EXPECT_EQ(he.SqlExcluiForaDaLista(), he.SqlExclui() +
                                             " and not ((BDCODVER = 50 and BDREFFHE = 202503) or (BDCODVER = 52 and "
                                             "BDREFFHE = 202504))");
    // The second card kind has its own table and column names, and its columns end in FRV, not in
    // FICHARV like the table. The conditions are otherwise the same.
    ficha::TFichaRV rv(nullptr, &dados);
    rv.SetEmpCol(2, 7, 202601, 202612);
    EXPECT_EQ(rv.SqlExclui(), "delete from QRHF_EMP_TFICHARV where BDCODEMP = 2 and BDCODCOL = 7 and BDREFFRV >= "
                              "202601 and BDREFFRV <= 202612 and BDTIPOFRV = 0 and BDCCFRV = 0");
}

// Sets up one row for each limit of the save (employee, type, month, list) and then checks that
// only the row inside all of them and missing from the list is gone.
TEST_F(FichasTest, ASavedCardReadsBackAndLeavesOtherEmployeesAndTransferLinesAlone) {
    // Employee 4's card, a transfer line of employee 3 (type 9999) and a month outside the range.
    Exec("insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDVVALFHE) values (1, 4, 50, "
         "202503, 10)");
    // Same employee, item and month as a cell of the card, so only the type tells them apart. A
    // delete or a write that ignored the type would touch this row.
    Exec("insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDTIPOFHE, BDVVALFHE) values (1, 3, "
         "50, 202503, 9999, 7)");
    // One month before the range starts, to check its lower end.
    Exec("insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDVVALFHE) values (1, 3, 50, "
         "202412, 5)");
    Exec("insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDVVALFHE) values (1, 3, 51, "
         "202506, 99)");
    ficha::TFichaHE he(nullptr, &dados);
    he.SetEmpCol(1, 3, 202501, 202512);
    he.AddLista(50, 202503, *Currency::Parse("100"));
    he.AddLista(50, 202503, *Currency::Parse("150.25")); // the same cell: the second amount stays
    // Added after March but for January, so it comes back first when the card is read: the load
    // orders by month, not by the order of entry.
    he.AddLista(52, 202501, *Currency::Parse("80"));
    ASSERT_EQ(he.Lista().Count(), 2);
    he.GravaBD();
    // Item 51 of June was in the range and not in the list: gone.
    EXPECT_EQ(Card(3),
              (std::vector<std::string>{"50|202412|5|0", "52|202501|80|0", "50|202503|150.25|0", "50|202503|7|9999"}));
    EXPECT_EQ(Card(4), (std::vector<std::string>{"50|202503|10|0"}));
    // A new object is used for reading, so that the values come from the table and not from the
    // list just saved.
    ficha::TFichaHE lida(nullptr, &dados);
    lida.SetEmpCol(1, 3, 202501, 202512);
    lida.CarregaBD();
    ASSERT_EQ(lida.Lista().Count(), 2);
    EXPECT_EQ(lida.Lista().GetItemFicha(0)->FVerba, 52);
    EXPECT_EQ(lida.Lista().GetItemFicha(1)->FRefVal, *Currency::Parse("150.25"));
    // An empty card deletes the range and inserts nothing.
    ficha::TFichaHE vazia(nullptr, &dados);
    // The range has to be set even for an empty card, because it alone decides which rows the
    // delete takes.
    vazia.SetEmpCol(1, 3, 202501, 202512);
    vazia.GravaBD();
    EXPECT_EQ(Card(3), (std::vector<std::string>{"50|202412|5|0", "50|202503|7|9999"}));
}

// The card shows amounts only: the hours or quantity of a row it keeps (which the averages read) stay.
TEST_F(FichasTest, ASavedCardKeepsTheHoursOfTheRowsItKeeps) {
    // The row starts with 10.5 in BDVREFFHE, a column that the card's write statement does not
    // name.
    Exec("insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDVREFFHE, BDVVALFHE) values (1, 3, "
         "50, 202503, 10.5, 175.70)");
    ficha::TFichaHE he(nullptr, &dados);
    he.SetEmpCol(1, 3, 202501, 202512);
    he.CarregaBD();
    // Replaces the loaded 175.70, as the cell is already in the list. Since the delete spares
    // listed cells and the write updates the row in place, 10.5 survives; deleting and inserting
    // the row anew would lose it.
    he.AddLista(50, 202503, *Currency::Parse("180"));
    he.GravaBD();
    EXPECT_EQ(LinhasDe("select BDVREFFHE, BDVVALFHE from QRHF_EMP_TFICHAHE where BDCODEMP = 1 and BDCODCOL = 3 and "
                       "BDCODVER = 50 and BDREFFHE = 202503"),
              (std::vector<std::string>{"10.5|180"}));
}

// Checks that the delete and the writes stand or fall together.
TEST_F(FichasTest, ASaveThatFailsLeavesTheOldCard) {
    Exec("insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDVVALFHE) values (1, 3, 50, "
         "202502, 40)");
    ficha::TFichaHE he(nullptr, &dados);
    he.SetEmpCol(1, 3, 202501, 202512);
    // February's old row is not in this list, so the delete takes it. Finding it again at the end
    // proves that the delete was undone too, and not just the inserts.
    he.AddLista(50, 202505, *Currency::Parse("60"));
    // The second write is refused by the database after the delete and the first write ran.
    Exec("create exception TESTE_FICHA_RECUSADA 'ficha recusada'");
    // The trigger covers insert and update because the card writes with a statement that may do
    // either. It refuses item 51 alone, so item 50 gets through first.
    Exec("create trigger TESTE_FICHA_RECUSA for QRHF_EMP_TFICHAHE before insert or update as begin if (new.BDCODVER "
         "= 51) then exception TESTE_FICHA_RECUSADA; end");
    he.AddLista(51, 202506, *Currency::Parse("70"));
    EXPECT_THROW(he.GravaBD(), EDatabaseError);
    EXPECT_EQ(Card(3), (std::vector<std::string>{"50|202502|40|0"}));
}

TEST_F(FichasTest, TheListViewHasAColumnPerPayItemInTheOrderFirstMet) {
    // The grid is declared before the card that draws on it and therefore outlives it.
    TGradeVisao lv;
    ficha::TFichaHE he(&lv, &dados);
    he.SetEmpCol(1, 3, 202501, 202512);
    he.AddLista(60, 202502, *Currency::Parse("10"));
    he.AddLista(50, 202502, *Currency::Parse("1234.5"));
    he.AddLista(60, 202501, *Currency::Parse("-3"));
    he.AtualizaLV();
    // One fixed column for the month plus one for each different item: 60, met twice, gets a
    // single column.
    ASSERT_EQ(lv.colunas.size(), 3u);
    EXPECT_EQ(lv.colunas[0].texto, "Referência");
    EXPECT_EQ(lv.colunas[1].texto, "60");
    EXPECT_EQ(lv.colunas[2].texto, "50");
    // Rows follow the order of entry as well: 02/2025 was added first and stays above 01/2025.
    ASSERT_EQ(lv.linhas.size(), 2u);
    EXPECT_EQ(lv.linhas[0].celulas[0].texto, "02/2025");
    EXPECT_EQ(lv.linhas[0].celulas[1].texto, "10,00");
    EXPECT_EQ(lv.linhas[0].celulas[2].texto, "1234,50");
    EXPECT_EQ(lv.linhas[1].celulas[0].texto, "01/2025");
    EXPECT_EQ(lv.linhas[1].celulas[1].texto, "-3,00");
    // Item 50 has no amount in January. The cell exists but is empty, which keeps it distinct from
    // a typed zero.
    EXPECT_EQ(lv.linhas[1].celulas[2].texto, "");
}

TEST(ValorDigitado, TakesTheClerksNumbersAndRefusesTheRest) {
    struct Caso {
        const char *texto;
        const char *valor; // nullptr: refused
    };
    // The dot is read by what follows it: "1.000" is a thousand, "12.5" is twelve and a half. With
    // a comma, "1.234,56" takes the dot as grouping, while "1,234" is refused and not taken as
    // 1234 or 1.234.
    for (const Caso &c : {Caso{"1.234,56", "1234.56"}, Caso{"1234,5", "1234.5"}, Caso{"12.5", "12.5"},
                          Caso{"-10", "-10"}, Caso{"1.000", "1000"}, Caso{" 7 ", "7"}, Caso{"abc", nullptr},
                          Caso{"", nullptr}, Caso{"1,234", nullptr}, Caso{"1e3", nullptr}, Caso{"12-3", nullptr}}) {
        const auto v = ValorDigitado(c.texto);
        if (!c.valor) {
            EXPECT_FALSE(v) << c.texto;
        } else {
            // Stops the test here when there is no value, as the next line dereferences it.
            ASSERT_TRUE(v) << c.texto;
            EXPECT_EQ(*v, *Currency::Parse(c.valor)) << c.texto;
        }
    }
}

// The screen is driven as the clerk would: load the year, change cells, press OK. Each refused
// change must give a message and leave the list as it was.
TEST_F(FichasTest, TheEntryScreenRefusesAnAmountThatIsNoNumberAndSavesTheYear) {
    TfrDigitacaoFichaVerba tela(nullptr, true);
    tela.edCODEMP.Text = "1";
    tela.edCODCOL.Text = "3";
    tela.edAno.Text = "2025";
    // Loading comes first, since it fixes the year against which the months of the later changes
    // are checked.
    ASSERT_TRUE(tela.Carrega());
    EXPECT_FALSE(tela.AlteraValor(1, 202503, "dez reais"));
    EXPECT_FALSE(tela.AlteraValor(1, 202603, "10"));      // not of the year
    EXPECT_FALSE(tela.AlteraValor(987654, 202503, "10")); // no such pay item
    ASSERT_EQ(dialogos.Mensagens.size(), 3u);
    EXPECT_EQ(dialogos.Mensagens[0].Texto, "O valor \"dez reais\" não é um número válido.");
    // Checked before the good amount is entered, so a refused value that slipped into the list
    // cannot hide behind it.
    EXPECT_EQ(tela.Ficha()->Lista().Count(), 0);
    ASSERT_TRUE(tela.AlteraValor(1, 202503, "1.234,56"));
    ASSERT_TRUE(tela.spOKClick());
    EXPECT_EQ(Card(3), (std::vector<std::string>{"1|202503|1234.56|0"}));
    // With the year blank the load stops with a message. Only the last message is looked at,
    // because the three earlier ones are still in the list.
    tela.edAno.Text = "";
    EXPECT_FALSE(tela.Carrega());
    EXPECT_EQ(dialogos.Mensagens.back().Texto, "O ano deve ser informado");
}

TEST_F(FichasTest, TheFgtsConsultationFiltersByCompanyAndEmployee) {
    struct Caso {
        int emp, col;
        const char *fim;
    };
    // Zero stands for "no filter" in both arguments, so this text has no company or employee
    // condition.
    const std::string base = TFichaFGTSMGR::SqlConsulta(0, 0);
    EXPECT_NE(base.find("from QRHF_EMP_TFICHAFGTS FICHA left outer join VW_QRH_EMP_TCOLCON_CAD COL"),
              std::string::npos);
    for (const Caso &c : {Caso{0, 0, ") order by FICHA.BDCODEMP, FICHA.BDCODCOL"},
                          Caso{0, 5, ") where FICHA.BDCODCOL = 5 order by FICHA.BDCODEMP, FICHA.BDCODCOL"},
                          Caso{1, 5,
                               ") where FICHA.BDCODEMP = 1 and FICHA.BDCODCOL = 5 order by FICHA.BDCODEMP, "
                               "FICHA.BDCODCOL"},
                          Caso{2, 0, ") where FICHA.BDCODEMP = 2 order by FICHA.BDCODEMP, FICHA.BDCODCOL"}}) {
        // Only the end of the statement is compared. The closing bracket of the last join is part
        // of it, which proves that the conditions come after the joins and not inside them.
        const std::string s = TFichaFGTSMGR::SqlConsulta(c.emp, c.col);
        EXPECT_TRUE(s.ends_with(std::string("(REF.BDCODEMP=FICHA.BDCODEMP") + c.fim)) << s;
    }
    // These inserts name no columns, so the values depend on the column order of the table.
    Exec("insert into QRHF_EMP_TFICHAFGTS values (1, 3, 202501, 1, 3000, 240)");
    Exec("insert into QRHF_EMP_TFICHAFGTS values (1, 4, 202501, 4, 1500, 120)");
    std::unique_ptr<TFichaFGTSMGR> m(TFichaFGTSMGR::CreateMgr(nullptr));
    // Company 1, employee 4: the row of employee 3 in the same month must not appear. The kind is
    // stored as 4 and read back as its description.
    m->SelectConsulta(1, 4);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDDESCTIPO_FFGTS", "BDBFGTS_FFGTS"}),
              (std::vector<std::string>{"4|13° salário|1500"}));
}

// The statement is put together from optional parts, so each part is checked by searching for a
// piece of its text, and its absence by not finding it.
TEST_F(FichasTest, TheComplementaryFgtsSelectionAddsItsMembersByMonth) {
    // Without an end month: the month calculated is the end, no projected termination, no 13th (June).
    const std::string junho = TFichaFGTSMGR::SqlCalculosFolhaComplementar(1, 3, 202506, 20260710, 0);
    // With 0 as end month, 202506 is passed as both the first and the last month.
    EXPECT_NE(junho.find("QRHF_SP_TFOLHA_NORMAL(' colcon.bdcodemp = 1','colcon.bdcodcol = 3',202506,202506,0)"),
              std::string::npos);
    EXPECT_NE(junho.find("where y.bdreffc <  20260710"), std::string::npos);
    EXPECT_EQ(junho.find("qrh_emp_trescisao"), std::string::npos);
    EXPECT_EQ(junho.find("QRHF_EMP_T13SAL"), std::string::npos);
    // December adds the 13th members; an end month after it the projected-termination members.
    const std::string dezembro = TFichaFGTSMGR::SqlCalculosFolhaComplementar(1, 3, 202512, 20260110, 202601);
    EXPECT_NE(dezembro.find("QRHF_EMP_T13SAL"), std::string::npos);
    // The payment date 20260110 is written here as month/day/year, 1/10/2026, whereas the other
    // comparison above uses the plain number.
    EXPECT_NE(dezembro.find("y.bddatapgtoc13 < '1/10/2026'"), std::string::npos);
    // The end month 202601 lies after the month calculated, 202512, and that brings this part in.
    // It still asks for the month calculated.
    EXPECT_NE(dezembro.find("resc.bdrefprojecaoaviso = 202512"), std::string::npos);
    // The extra third argument, 9, ends up as the BDCODCONTTI condition.
    const std::string intermitente = TFichaFGTSMGR::SqlCalculosFolhaComplementarInt(1, 3, 9, 202506, 20260710);
    EXPECT_NE(intermitente.find("(BDCODCONTTI = 9)"), std::string::npos);
    EXPECT_EQ(intermitente.find("T13SAL"), std::string::npos);
}

TEST_F(FichasTest, TheIrCardIsWrittenAndReadThroughItsTableClass) {
    std::unique_ptr<TFICHAIRMGR> m(TFICHAIRMGR::CreateMgr(nullptr, true));
    // The order matters: prepare for writing, append a record, fill its fields, post it, then
    // commit. The row is then read with a separate query and not from the manager's own fields.
    m->PrepareGravacao();
    m->Append();
    m->SetCODEMP(1);
    m->SetCODCOL(3);
    m->SetREFFIR(202501);
    m->SetTIPOCALCFIR(1);
    m->SetBASEIRFIR(3500.25);
    m->SetPENALIMFIR(300);
    m->Post();
    m->CommitRetanning();
    EXPECT_EQ(LinhasDe("select BDBASEIRFIR, BDPENALIMFIR from QRHF_EMP_TFICHAIR where BDCODCOL = 3"),
              (std::vector<std::string>{"3500.25|300"}));
}

TEST_F(FichasTest, TheCardConsultationTotalsItsMonthsOnTheTotalLines) {
    // Two months of overtime of employee 3 and one of employee 4 in 2025, one in 2024 (outside the year).
    for (const char *v : {"(1, 3, 50, 202501, 0, 0, 10.5, 105.50)", "(1, 3, 50, 202502, 0, 0, 4, 40.20)",
                          "(1, 4, 51, 202502, 0, 0, 2, 30)", "(1, 3, 50, 202412, 0, 0, 1, 999)"})
        Exec(std::string("insert into QRHF_EMP_TFICHAHE (BDCODEMP, BDCODCOL, BDCODVER, BDREFFHE, BDTIPOFHE, BDCCFHE, "
                         "BDVREFFHE, BDVVALFHE) values ") +
             v);
    // Creation, year and tree are called in this order; building the tree also selects a node and
    // fills the totals lines that are checked below.
    TfrConsultaFichaHETreeview c;
    c.FormCreate();
    c.SetRefs(2025);
    c.pSetGroupsInTreeview();
    // Employees 3 and 4 share one top node, and it is selected, so the totals cover both.
    ASSERT_EQ(c.tvGrupos.nos.size(), 1u);
    EXPECT_EQ(c.tvGrupos.selecionado, "e1");
    // The totals line has one cell for each grid column, which is what lets the indexes below
    // stand for columns.
    ASSERT_EQ(c.sgeTotais.size(), c.grGrid.Columns.size());
    // The first visible column reads TOTAL; quantity 10.5 + 4 + 2 = 16.50, value 105.50 + 40.20 + 30 = 175.70;
    // the pay-item code (tag 1) is not summed.
    EXPECT_EQ(c.sgeTotais[0].texto, "TOTAL");
    EXPECT_EQ(c.sgeTotais[3].texto, "");
    EXPECT_EQ(c.sgeTotais[5].texto, "16,50");
    EXPECT_EQ(c.sgeTotais[6].texto, "175,70");
    // The FGTS card keeps the 13th salary's kinds on their own line: 240.00 + 60.00 on TOTAL, 250.00 on
    // TOTAL 13º (3,125.00 × 8 %).
    Exec("insert into QRHF_EMP_TFICHAFGTS values (1, 3, 202501, 1, 3000, 240)");
    // Kind 7 counts towards TOTAL and kind 4, in the next row, towards the 13th salary's line. The
    // base on TOTAL is thus 3,000.00 + 750.00 = 3,750.00, without the 3,125.00.
    Exec("insert into QRHF_EMP_TFICHAFGTS values (1, 3, 202502, 7, 750, 60)");
    Exec("insert into QRHF_EMP_TFICHAFGTS values (1, 3, 202512, 4, 3125, 250)");
    TfrConsultaFichaFGTSTreeview f;
    f.FormCreate();
    f.SetRefs(2025);
    f.pSetGroupsInTreeview();
    EXPECT_EQ(f.sgeTotais[0].texto, "TOTAL");
    EXPECT_EQ(f.sgeTotais[4].texto, "3.750,00");
    EXPECT_EQ(f.sgeTotais[5].texto, "300,00");
    EXPECT_EQ(f.sgeTotais13[0].texto, "TOTAL 13º");
    EXPECT_EQ(f.sgeTotais13[5].texto, "250,00");
    // A consultation without a totals data set shows empty lines.
    f.SetDAOFactory_Totais13(nullptr);
    // The lines are cleared again after the data set is taken away, so that the 250.00 shown
    // before cannot remain.
    f.ZeraTotais();
    for (const TCelulaVisao &cel : f.sgeTotais13)
        EXPECT_EQ(cel.texto, "");
}

// Runs the dialog four times on one screen, twice refused and twice accepted. After a refusal it
// must stay open and the screen must keep its old start month.
TEST_F(FichasTest, TheFilterDialogNeedsAYearAndKeepsTheOldFilterOtherwise) {
    TfrConsultaFichaHETreeview c;
    c.FormCreate();
    EXPECT_EQ(c.pnFiltro.Caption.substr(0, 12), "Empresa: 1 -");
    struct Caso {
        const char *emp, *col, *ano;
        bool confirma;
        const char *mensagem;
        int refInicial;
        const char *filtro;
    };
    // A blank year is refused with a message, "20x5" without one. An accepted year becomes its
    // January: 2025 gives 202501. The company may be left blank, and the caption then names the
    // year alone.
    for (const Caso &k : {Caso{"1", "", "", false, "O ano deve ser informado", 202601, nullptr},
                          Caso{"1", "", "20x5", false, nullptr, 202601, nullptr},
                          Caso{"", "", "2025", true, nullptr, 202501, "Ano: 2025"},
                          Caso{"1", "3", "2024", true, nullptr, 202401, nullptr}}) {
        dialogos.Mensagens.clear();
        // Put back in each round, so that 202601 after a refusal means "unchanged" and not a
        // leftover of the round before.
        c.FRefInicial = 202601;
        c.spFiltrarClick();
        ASSERT_TRUE(c.wFrFiltroFichas);
        EXPECT_FALSE(c.Habilitado);
        TfrPadrao_Filtro_Fichas &d = *c.wFrFiltroFichas;
        EXPECT_EQ(d.Caption, "Filtro de ficha de horas extras");
        d.edCODEMP.Text = k.emp;
        // The exit handlers are called by hand after each text is set, as no real focus change
        // happens in the test.
        d.edCODEMPExit();
        d.edCODCOLCON.Text = k.col;
        d.edCODCOLCONExit();
        d.edAno.Text = k.ano;
        d.spConfirmarClick();
        EXPECT_EQ(d.Fechado, k.confirma) << k.ano;
        if (k.mensagem) {
            ASSERT_EQ(dialogos.Mensagens.size(), 1u);
            EXPECT_EQ(dialogos.Mensagens[0].Texto, k.mensagem);
        } else
            EXPECT_TRUE(dialogos.Mensagens.empty());
        EXPECT_EQ(c.FRefInicial, k.refInicial) << k.ano;
        if (k.filtro) {
            EXPECT_EQ(c.pnFiltro.Caption, k.filtro);
        }
        if (!k.confirma) {
            // A refused dialog is still open and keeps the screen disabled, so it has to be
            // cancelled before the screen is usable again. Cancelling must not allow the tree to
            // be rebuilt.
            d.spCancelarClick();
            EXPECT_FALSE(c.wPodeMontarTreewiew);
        } else
            EXPECT_TRUE(c.wPodeMontarTreewiew);
        EXPECT_TRUE(c.Habilitado);
        c.FiltroFechado();
    }
    // Left by the last round, which accepted company 1, employee 3 and 2024.
    EXPECT_EQ(c.FCodCol, 3);
    EXPECT_NE(c.pnFiltro.Caption.find("Colaborador: 3 - "), std::string::npos);
    c.spRetirarFiltroClick();
    EXPECT_EQ(c.FTipoFiltro, 0);
    // Removing the filter does not bring back the month from before it: the start becomes 100001
    // and not 202601 or 202401.
    EXPECT_EQ(c.FRefInicial, 100001);
    EXPECT_FALSE(c.pnFiltro.Visible);
}

} // namespace fichas_teste
} // namespace folha::test
