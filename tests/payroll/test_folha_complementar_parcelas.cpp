// The complementary payroll paid in instalments: each row copied once per instalment of the agreement's
// plan, the money columns apportioned with the last instalment taking what the rounding left, so that the
// instalments add up to the whole; the stored instalments of a calculated payroll, their deletion and
// their payslip figures.
#include "engine/uCalculo.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhaComplementarParcDBMGR.h"
#include "payroll/complementary/uFolhaComplementarParcelamento.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/complementary/uQRHF_EMP_TFCTPENSAO_DEP_PARCDBMGR.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// Amounts are written as text so that they start out exact to the last decimal. Parse's result is
// dereferenced unchecked, so the text must be a valid amount.
Currency M(const char *texto) { return *Currency::Parse(texto); }

//! Registers agreement prAcordo's plan for company 1: the percentages in order, paid on the 10th of
//! consecutive months from 04/2026; kind 1 (by percentage) unless told.
void Plano(int prAcordo, const std::vector<const char *> &prPercentuais, int prTipo = 1) {
    // Instalment numbers count from 1 while the months count from April: entry 0 is instalment 1
    // on 10/04/2026, entry 1 is instalment 2 on 10/05/2026. The month is not carried into the next
    // year, so a plan here may have at most nine entries.
    for (size_t i = 0; i < prPercentuais.size(); ++i)
        ConexaoAtual()->Execute("insert into QRH_EMP_TACCONV_PARC (BDCODEMP, BDCODACCONV, BDPARCELA, "
                                "BDTIPOPARCELAMENTO, BDPERCENTUAL, BDDATAPAGAMENTO) values (1, ?, ?, ?, ?, ?)",
                                {Variant(prAcordo), Variant(int(i) + 1), Variant(prTipo), Variant(M(prPercentuais[i])),
                                 Variant(TDateTime::EncodeDate(2026, 4 + int(i), 10))});
}

//! An in-memory complementary payroll of employee prCol, month 01/2026, key 20260330: a header whose
//! net pay, INSS rate and base are given, and one item of value prValor held in a fixed-point column
//! beside a copy held in a floating-point one.
struct Origem {
    // Both sets are built by hand, column by column, so the parcelling sees exactly the columns
    // and types declared below. The declared type decides whether a column is split or copied.
    TSQLMGR cabecalho{nullptr}, verbas{nullptr};
    Origem(int prCol, Currency prValor, Currency prLiquido = Currency::FromUnits(100),
           Currency prAliquota = Currency::FromUnits(11)) {
        for (const char *c : {"BDCODEMP", "BDCODCOL", "BDREFFN", "BDREFFC", "BDCODTIPOFC"})
            cabecalho.AddFieldDef(c, VarType::Integer);
        // Being declared Money is what gets a column apportioned, whatever it means: the rate
        // BDALIQINSSFC of 11 comes out as 5.5 in each of two halves.
        for (const char *c : {"BDLIQUIDO", "BDALIQINSSFC", "BDBINSSFC", "BDCREDITOFC", "BDDEBITOFC"})
            cabecalho.AddFieldDef(c, VarType::Money);
        cabecalho.AddFieldDef("BDDATAPAGFC", VarType::Date);
        cabecalho.AddFieldDef("BDJAN", VarType::Text, 5);
        cabecalho.Append();
        cabecalho.FN("BDCODEMP") = Variant(1);
        cabecalho.FN("BDCODCOL") = Variant(prCol);
        cabecalho.FN("BDREFFN") = Variant(202601);
        cabecalho.FN("BDREFFC") = Variant(20260330);
        cabecalho.FN("BDLIQUIDO") = Variant(prLiquido);
        cabecalho.FN("BDALIQINSSFC") = Variant(prAliquota);
        // Credit and debit both start from the net pay, so a split that treated one column
        // differently would show as unequal totals within an instalment.
        cabecalho.FN("BDCREDITOFC") = Variant(prLiquido);
        cabecalho.FN("BDDEBITOFC") = Variant(prLiquido);
        cabecalho.FN("BDDATAPAGFC") = Variant(TDateTime::EncodeDate(2026, 3, 30));
        cabecalho.FN("BDJAN") = Variant(std::string("TRUE"));
        cabecalho.Post(); // BDBINSSFC and BDCODTIPOFC stay null
        for (const char *c : {"BDCODEMP", "BDCODCOL", "BDREFFN", "BDREFFC", "BDCODVER", "BDORVERBAFC"})
            verbas.AddFieldDef(c, VarType::Integer);
        verbas.AddFieldDef("BDVALVFC", VarType::Money);
        verbas.AddFieldDef("BDREFVFC", VarType::Real); // a floating-point column is copied whole
        verbas.AddFieldDef("BDFORMVAL", VarType::Text, 500);
        verbas.Append();
        verbas.FN("BDCODEMP") = Variant(1);
        verbas.FN("BDCODCOL") = Variant(prCol);
        verbas.FN("BDREFFN") = Variant(202601);
        verbas.FN("BDREFFC") = Variant(20260330);
        verbas.FN("BDCODVER") = Variant(1);
        // The origin differs from the item code 1, so the copied rows would show it if the two
        // columns were exchanged.
        verbas.FN("BDORVERBAFC") = Variant(3);
        verbas.FN("BDVALVFC") = Variant(prValor);
        verbas.FN("BDREFVFC") = Variant(30.0);
        verbas.FN("BDFORMVAL") = Variant(std::string("SALARIO"));
        verbas.Post();
    }
};

//! Parcels the source by agreement prAcordo and writes the instalments.
void ParcelaEGrava(Origem &prOrigem, int prAcordo) {
    // The manager is created with this local owner and never deleted by hand. It must not be used
    // after the function returns.
    TComponent dono;
    auto *m = TFolhaComplementarParcMGR::CreateMgrGravacao(&dono);
    // The agreement has to be set before ParcelaCalculo, which picks the plan by it. The employee
    // is read back from the source header, so the manager and its rows cannot disagree.
    m->SetCodigoEmpresa(1);
    m->SetCodigoAcConv(prAcordo);
    m->SetCodigoColaborador(prOrigem.cabecalho.FN("BDCODCOL").AsInteger());
    m->ParcelaCalculo(&prOrigem.cabecalho, &prOrigem.verbas);
    // ParcelaCalculo only fills the write sets; the tables change when this script is executed. An
    // empty text from Executa_Script means success. A failed ASSERT leaves this helper only, and
    // the calling test goes on to its own checks.
    const auto script = m->CommitFolhaComplementarScript();
    ASSERT_EQ(TDAOFactory::Executa_Script(*script), "");
    // Called once the script has run; the stored instalments survive it, as the tests read them
    // from the tables afterwards.
    m->RollbackFolhaComplementar();
}

// These tests bring their own plans and source rows instead of calculating a payroll, so every
// expected figure can be worked out by hand.
class FolhaComplementarParcelasTest : public DatabaseTest {};

// Every instalment but the last is its percentage of the value rounded to four decimals; the last
// is the value less the others, so its own percentage has no effect on the amount.
TEST_F(FolhaComplementarParcelasTest, TheInstalmentsAddUpToTheWholeTheLastTakingWhatIsLeft) {
    struct Caso {
        const char *valor;
        std::vector<const char *> plano, esperado;
    };
    // Traced for 0.05: 33.33 % is 0.016665, rounded to 0.0167 twice, and 0.05 - 0.0334 leaves
    // 0.0166. For -80.00 the first two are -26.6640 and the last is -80.00 + 53.3280 = -26.6720.
    // With 60 % three times, 100 - 120 leaves -20.
    const std::vector<Caso> casos = {
        {"100.00", {"33.33", "33.33", "33.34"}, {"33.3300", "33.3300", "33.3400"}},
        {"100.00", {"30", "30", "30"}, {"30.0000", "30.0000", "40.0000"}}, // the last is the remainder, not 30
        {"10.00", {"33.3333", "33.3333", "33.3333"}, {"3.3333", "3.3333", "3.3334"}},
        {"100.01", {"50", "50"}, {"50.0050", "50.0050"}}, // an odd cent in two
        {"0.05", {"33.33", "33.33", "33.34"}, {"0.0167", "0.0167", "0.0166"}},
        {"0.01", {"33.33", "33.33", "33.34"}, {"0.0033", "0.0033", "0.0034"}},
        {"1234.57", {"50", "25", "25"}, {"617.2850", "308.6425", "308.6425"}},
        {"100.00", {"60", "60"}, {"60.0000", "40.0000"}},
        {"100.00", {"60", "60", "60"}, {"60.0000", "60.0000", "-20.0000"}}, // more than 100 %: negative last
        {"-80.00", {"33.33", "33.33", "33.34"}, {"-26.6640", "-26.6640", "-26.6720"}},
        {"250.00", {"100"}, {"250.0000"}}, // one instalment: the row whole
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso &c = casos[i];
        // All the cases share one database, so each gets its own agreement and its own employee.
        // Without that, the plans would collide and the sums below would mix the cases.
        const int acordo = int(i) + 1, col = int(i) + 1;
        Plano(acordo, c.plano);
        Origem origem(col, M(c.valor));
        ParcelaEGrava(origem, acordo);
        const std::string onde = " where BDCODCOL = " + std::to_string(col);
        // The expected lines are built as number and amount, such as "1|33.3300", with the
        // instalments counted from 1 as Plano registers them.
        std::vector<std::string> esperado;
        for (size_t p = 0; p < c.esperado.size(); ++p)
            esperado.push_back(std::to_string(p + 1) + "|" + c.esperado[p]);
        // The amounts are printed with four fixed decimals here, since LinhasDe drops trailing
        // zeros (40.005, 5.5) and the expected texts keep them.
        std::vector<std::string> parcelas;
        for (const auto &l :
             ConexaoAtual()
                 ->Query("select BDPARCELA, BDVALVFC from QRHF_EMP_TVERBAFC_PARC" + onde + " order by BDPARCELA")
                 .rows)
            parcelas.push_back(std::to_string(l[0].AsInteger()) + "|" + l[1].AsCurrency().ToString(4));
        EXPECT_EQ(parcelas, esperado) << c.valor << " in " << c.plano.size() << " instalments";
        // The total is checked apart from the single amounts and holds even when the percentages
        // do not make 100: 60 + 60 - 20 is still 100.
        EXPECT_EQ(ConexaoAtual()
                      ->Query("select sum(BDVALVFC) from QRHF_EMP_TVERBAFC_PARC" + onde)
                      .rows.at(0)
                      .at(0)
                      .AsCurrency(),
                  M(c.valor))
            << "the instalments add up to the whole";
    }
}

TEST_F(FolhaComplementarParcelasTest, EachInstalmentCopiesTheRowWithItsOwnNumberAndDate) {
    Plano(7, {"50", "50"});
    // Odd cents make the halves need a third decimal: 80.01 becomes 40.005 twice. An instalment
    // rounded to cents at this stage would fail the comparison below.
    Origem origem(1, M("100.01"), M("80.01"));
    ParcelaEGrava(origem, 7);
    // The key BDREFFC stays the payroll's; the instalment's date goes to BDREFFCPARC and BDDATAPAGFC.
    EXPECT_EQ(LinhasDe("select BDPARCELA, BDCODACCONV, BDREFFN, BDREFFC, BDREFFCPARC, BDDATAPAGFC, BDJAN, "
                       "BDCODTIPOFC from QRHF_EMP_TFOLHACOMP_PARC order by BDPARCELA"),
              (std::vector<std::string>{"1|7|202601|20260330|20260410|10/04/2026|TRUE|",
                                        "2|7|202601|20260330|20260510|10/05/2026|TRUE|"}));
    // Every money column is apportioned (a rate too, and a null as 0), and each instalment's accounting
    // totals stay equal: credit and debit of the whole split alike.
    EXPECT_EQ(LinhasDe("select BDLIQUIDO, BDALIQINSSFC, BDBINSSFC, BDCREDITOFC, BDDEBITOFC from "
                       "QRHF_EMP_TFOLHACOMP_PARC order by BDPARCELA"),
              (std::vector<std::string>{"40.005|5.5|0|40.005|40.005", "40.005|5.5|0|40.005|40.005"}));
    // The item's floating-point reference is copied whole; integers and texts too.
    EXPECT_EQ(LinhasDe("select BDPARCELA, BDCODACCONV, BDREFFCPARC, BDCODVER, BDORVERBAFC, BDREFVFC, BDFORMVAL from "
                       "QRHF_EMP_TVERBAFC_PARC order by BDPARCELA"),
              (std::vector<std::string>{"1|7|20260410|1|3|30|SALARIO", "2|7|20260510|1|3|30|SALARIO"}));

    // The month flags read and write as "TRUE"/"FALSE".
    TComponent dono;
    auto *m = TFolhaComplementarParcMGR::CreateMgr(&dono, true);
    // The order puts the cursor on instalment 1, which the getters below read. BDJAN was copied as
    // "TRUE" from the source; BDFEV is not among the source's columns, and its flag reads as
    // false.
    m->CommandText("select * from QRHF_EMP_TFOLHACOMP_PARC order by BDPARCELA");
    EXPECT_TRUE(m->GetJAN_Bool());
    EXPECT_FALSE(m->GetFEV_Bool());
    EXPECT_EQ(m->GetPARCELA(), 1);
    // The row is put in edit before the setter writes to it. Only the field in memory is checked;
    // this change is not sent to the table.
    m->Edit();
    m->SetJAN_Bool(false);
    EXPECT_EQ(m->FN("BDJAN").AsString(), "FALSE");
}

// A plan of another kind and a missing plan are treated alike: ParcelaCalculo adds no row and
// clears none.
TEST_F(FolhaComplementarParcelasTest, APlanNotByPercentageParcelsNothingAndKeepsTheWriteSets) {
    Plano(1, {"50", "50"});
    Plano(2, {"50", "50"}, 2);
    TComponent dono;
    auto *m = TFolhaComplementarParcMGR::CreateMgrGravacao(&dono);
    m->SetCodigoEmpresa(1);
    m->SetCodigoAcConv(1);
    Origem origem(1, M("10.00"));
    // This first parcelling, by a valid plan, leaves two header rows and two item rows in the
    // write sets. It gives the loop below something that could be lost.
    m->ParcelaCalculo(&origem.cabecalho, &origem.verbas);
    // Rows in the write sets therefore do not prove that the latest ParcelaCalculo found a plan;
    // they may belong to an earlier call on the same manager.
    for (int acordo : {2, 99}) { // kind 2, and an agreement without a plan
        m->SetCodigoAcConv(acordo);
        m->ParcelaCalculo(&origem.cabecalho, &origem.verbas);
        EXPECT_EQ(m->RecordCount(), 2) << "the rows of the earlier parcelling stay, agreement " << acordo;
        EXPECT_EQ(m->FDAOVerbaFCParc->RecordCount(), 2);
    }
    // The plan of agreement 2 does have two rows in the table, but PlanoDeParcelas returns it
    // empty because its kind is not 1.
    EXPECT_TRUE(PlanoDeParcelas(1, 2).empty());
    EXPECT_EQ(PlanoDeParcelas(1, 1).size(), 2u);
}

TEST_F(FolhaComplementarParcelasTest, DeletingAKeysInstalmentsTakesTheirItemsAndTheTakersOfThatMonth) {
    Plano(1, {"50", "50"});
    Origem origem(1, M("10.00"));
    ParcelaEGrava(origem, 1);
    // A taker instalment of the same key: its month is BDREFTOMADOR.
    TComponent dono;
    // The taker manager follows the same steps as the plain one, but its rows are keyed by BDORDEM
    // and BDREFTOMADOR where the plain rows have BDREFFN.
    auto *t = TFolhaComplementarTomadorParcMGR::CreateMgrGravacao(&dono);
    t->SetCodigoEmpresa(1);
    t->SetCodigoAcConv(1);
    TSQLMGR cab(nullptr), ver(nullptr);
    for (const char *c : {"BDCODEMP", "BDCODCOL", "BDORDEM", "BDREFTOMADOR", "BDREFFC"}) {
        cab.AddFieldDef(c, VarType::Integer);
        ver.AddFieldDef(c, VarType::Integer);
    }
    // The source has no payment date column, yet the stored instalments below carry BDDATAPAGFC:
    // the date comes from the plan.
    cab.AddFieldDef("BDINSSFC", VarType::Money);
    ver.AddFieldDef("BDCODVER", VarType::Integer);
    ver.AddFieldDef("BDORVERBAVFC", VarType::Integer);
    ver.AddFieldDef("BDVALVFC", VarType::Money);
    // The loop fills the key both sets share and leaves the two rows open, so that each can
    // receive its own columns before its Post.
    for (TSQLMGR *d : {&cab, &ver}) {
        d->Append();
        d->FN("BDCODEMP") = Variant(1);
        d->FN("BDCODCOL") = Variant(1);
        d->FN("BDORDEM") = Variant(2);
        d->FN("BDREFTOMADOR") = Variant(202601);
        d->FN("BDREFFC") = Variant(20260330);
    }
    // Halved, 7.01 gives 3.505 and the item's 3.01 gives 1.505, the figures expected from the two
    // tables below.
    cab.FN("BDINSSFC") = Variant(M("7.01"));
    ver.FN("BDCODVER") = Variant(1);
    ver.FN("BDORVERBAVFC") = Variant(4);
    ver.FN("BDVALVFC") = Variant(M("3.01"));
    cab.Post();
    ver.Post();
    t->ParcelaCalculo(&cab, &ver);
    ASSERT_EQ(TDAOFactory::Executa_Script(*t->CommitFolhaComplementarScript()), "");
    EXPECT_EQ(LinhasDe("select BDORDEM, BDPARCELA, BDINSSFC, BDDATAPAGFC from QRHF_EMP_TFOLTOMCOMP_PARC order by 2"),
              (std::vector<std::string>{"2|1|3.505|10/04/2026", "2|2|3.505|10/05/2026"}));
    EXPECT_EQ(LinhasDe("select BDPARCELA, BDORVERBAVFC, BDVALVFC from QRHF_EMP_TVERBAFCTOMADOR_PARC order by 1"),
              (std::vector<std::string>{"1|4|1.505", "2|4|1.505"}));

    // Another month's key is left alone; the month's plain and taker instalments go, items with them.
    t->ExcluiCalc(1, 1, 20260330, 202602);
    // The key 20260330 matches but the month 202602 does not, so both taker instalments stay: the
    // month is part of what selects the rows.
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TFOLTOMCOMP_PARC"), std::vector<std::string>{"2"});
    // One call on the taker manager empties the plain tables too, headers and items. Nobody has to
    // call the plain manager as well for the same key.
    t->ExcluiCalc(1, 1, 20260330, 202601);
    for (const char *tabela : {"QRHF_EMP_TFOLHACOMP_PARC", "QRHF_EMP_TVERBAFC_PARC", "QRHF_EMP_TFOLTOMCOMP_PARC",
                               "QRHF_EMP_TVERBAFCTOMADOR_PARC"})
        EXPECT_EQ(LinhasDe(std::string("select count(*) from ") + tabela), std::vector<std::string>{"0"}) << tabela;
}

TEST_F(FolhaComplementarParcelasTest, TheAlimonyRowsOfTakerInstalmentsHaveTheirTable) {
    TComponent dono;
    auto *m = TQRHF_EMP_TFCTPENSAO_DEP_PARCMGR::CreateMgr(&dono, true);
    // A manager made with CreateMgr is prepared for writing before the first Append; the other
    // classes in these tests get theirs through CreateMgrGravacao.
    m->PrepareGravacao();
    m->Append();
    m->SetCODCOL(1);
    m->SetCODBENEF(3);
    m->SetCODEMP(1);
    m->SetORDEM(1);
    m->SetREFTOMADOR(202601);
    m->SetREFFC(20260330);
    m->SetCODACCONV(1);
    m->SetPARCELA(2);
    m->SetVALPEND(M("12.34"));
    m->SetCODVER(40);
    // The script is asked for without a Post, and the row just appended is still expected in it.
    ASSERT_EQ(TDAOFactory::Executa_Script(*m->GetInsertListaScript()), "");
    EXPECT_EQ(LinhasDe("select BDPARCELA, BDVALPEND from QRHF_EMP_TFCTPENSAO_DEP_PARC"),
              std::vector<std::string>{"2|12.34"});
}

TEST_F(FolhaComplementarParcelasTest, TheInstalmentClassesMatchTheirTables) {
    // The money columns must reach the data set as fixed-point fields: the parcelling apportions those.
    for (const char *nome : {"TFolhaComplementarParcMGR", "TVerbaFCompParcMGR", "TFolhaComplementarTomadorParcMGR",
                             "TVerbasFolhaCompTomadorParcMGR", "TQRHF_EMP_TFCTPENSAO_DEP_PARCMGR"}) {
        // The class description is looked up by name, so a class that is not registered fails here
        // before its columns are compared.
        const tabela::TClasseTabela *c = tabela::ClasseTabela(nome);
        ASSERT_NE(c, nullptr) << nome;
        TSQLMGR tabela(nullptr);
        // Selecting zero rows brings the column definitions without needing any data in the table.
        tabela.CommandText(std::string("select first 0 * from ") + c->Tabela);
        for (size_t i = 0; i < c->NColunas; ++i) {
            const int pos = tabela.FindField(c->Colunas[i].Campo);
            ASSERT_GE(pos, 0) << nome << "." << c->Colunas[i].Campo;
            // The comparison works both ways. A money column arriving as floating point would be
            // copied whole into each instalment, so three instalments would add up to three times
            // the amount; another column arriving as Money would be split by mistake.
            EXPECT_EQ(tabela.FieldDef(pos).type == VarType::Money, c->Colunas[i].Tipo == tabela::TTipoColuna::MONEY)
                << nome << "." << c->Colunas[i].Campo;
        }
        // The instalment's own date key exists in the header and item tables but not in the
        // alimony one, which is told apart by PENSAO in its class name.
        EXPECT_EQ(tabela.FindField("BDREFFCPARC") >= 0, std::string(nome).find("PENSAO") == std::string::npos) << nome;
    }
    // A taker item's origin is BDORVERBAVFC: the plain name is no column of that table.
    TSQLMGR tomador(nullptr);
    tomador.CommandText("select first 0 * from QRHF_EMP_TVERBAFCTOMADOR_PARC");
    // FindField answers a missing column with a negative position.
    EXPECT_LT(tomador.FindField("BDORVERBAFC"), 0);
}

// Halves round away from zero on both sides: 0.00005 gives 0.0001 and -0.00005 gives -0.0001, and
// 0.12345 gives 0.1235. Rounding the percentage to a four-decimal fraction first would turn
// 33.3333 % into 0.3333 and 10.00 into 3.3330 instead of 3.3333.
TEST(ParteDaParcela, RoundsTheExactShareOnceToFourDecimals) {
    const struct {
        const char *valor, *percentual, *parte;
    } casos[] = {{"100.00", "33.33", "33.3300"}, {"0.05", "33.33", "0.0167"},    {"0.0001", "50", "0.0001"},
                 {"-0.0001", "50", "-0.0001"},   {"10.00", "33.3333", "3.3333"}, {"1.2345", "10", "0.1235"}};
    for (const auto &c : casos)
        EXPECT_EQ(ParteDaParcela(M(c.valor), M(c.percentual)).ToString(4), c.parte) << c.valor << " x " << c.percentual;
}

//! The demo company's complementary payroll of 01/2026 paid on 30/03/2026 after a 5 % raise.
class ComplementarParceladaDemoTest : public DemoDatabaseTest {
protected:
    void CalculaComplementar(const std::string &prCondColaborador) {
        std::unique_ptr<TCalculo_FolhaComplementar> c(TCalculo::Create<TCalculo_FolhaComplementar>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->SetRefFolhaNormal(202601);
        c->SetDataPagFolhaComp(TDateTime::EncodeDate(2026, 3, 30));
        // The key is the payment date above written as digits, 30/03/2026 as 20260330. The queries
        // of the test select by it, so the two must change together.
        c->SetRefFolhaComplementar(20260330);
        c->SetCodigoAcConv(1);
        // The month, date, key and agreement are set before the selection, and FreeCalc closes the
        // run after the calculation.
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prCondColaborador, nullptr, TParCalculo{}, TDateTime(),
                       TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
    // A snapshot of the whole ledger without any filter, so a posting made for any employee
    // changes it. The coalesce turns the null sums of an empty ledger into 0.
    std::vector<std::string> Lancamentos() {
        return LinhasDe("select count(*), coalesce(sum(BDDEBITO), 0), coalesce(sum(BDCREDITO), 0) from "
                        "QSUC_EMPRESAS_TLAN");
    }
    TComponent owner;
    TInconsistencias_JOV lista;
};

TEST_F(ComplementarParceladaDemoTest, AStoredPayrollIsPaidInTheInstalmentsOfItsAgreementsPlan) {
    // The order matters: January is calculated at the old salary, then the raise is applied, and
    // only then is there a difference for the complementary payroll to pay.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1, 2)");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL in (1, 2) "
         "and BDDATAEFEITOHAUM = '2026-01-01'");
    CalculaComplementar("BDCODCOL in (1, 2)");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    Plano(1, {"33.33", "33.33", "33.34"});
    // Taken after the complementary payroll is calculated, so its own postings are part of the
    // baseline and only what the parcelling might add would differ.
    const std::vector<std::string> lancamentos = Lancamentos();

    // The result counts payrolls, not instalments: one employee in three instalments gives 1. An
    // empty list of employees means all of them, here 2.
    EXPECT_EQ(ParcelaComplementares(1, {1}, 202601, 20260330, 1), 1) << "only the employee asked for";
    EXPECT_EQ(LinhasDe("select distinct BDCODCOL from QRHF_EMP_TFOLHACOMP_PARC"), std::vector<std::string>{"1"});
    EXPECT_EQ(ParcelaComplementares(1, {}, 202601, 20260330, 1), 2);
    EXPECT_EQ(ParcelaComplementares(1, {}, 202601, 20260330, 1), 2) << "parcelled again, the earlier ones replaced";
    EXPECT_EQ(Lancamentos(), lancamentos) << "nothing is posted per instalment";

    // Every money column of the header and every item: the instalments add up to the stored whole.
    for (const char *coluna : {"BDLIQUIDO", "BDINSSFC", "BDBINSSFC", "BDIRRFFC", "BDFGTSFC", "BDBFGTSFC"}) {
        const std::string c = coluna;
        // Each employee's stored figure is compared with the sum over the instalments, so a
        // difference in the fourth decimal is enough to fail.
        EXPECT_EQ(LinhasDe("select BDCODCOL, " + c + " from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260330 order by 1"),
                  LinhasDe("select BDCODCOL, sum(" + c +
                           ") from QRHF_EMP_TFOLHACOMP_PARC where BDREFFC = 20260330 group by 1 order by 1"))
            << coluna;
    }
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC where BDREFFC = 20260330 order by "
                       "1, 2"),
              LinhasDe("select BDCODCOL, BDCODVER, sum(BDVALVFC) from QRHF_EMP_TVERBAFC_PARC where BDREFFC = 20260330 "
                       "group by 1, 2 order by 1, 2"));
    // Employee 1 has been parcelled three times by now. Three rows rather than nine show that each
    // run replaced the one before, and the three dates that no instalment is repeated.
    EXPECT_EQ(LinhasDe("select count(*), count(distinct BDREFFCPARC) from QRHF_EMP_TFOLHACOMP_PARC where BDCODCOL = 1"),
              std::vector<std::string>{"3|3"});

    // The payslip: each instalment in cents, its net its earnings less its discounts, adding up to the
    // payslip.
    int lidos = 0;
    // The checks sit in a callback, which would pass silently if it were never called; the counter
    // guards against that. A failed ASSERT inside leaves the callback only, so the next payslip is
    // still read.
    TipoDeFolhaComplementar(20260330).LeHolerites(SelecaoFolha{202601, 1, true, {}}, [&](const Holerite &h) {
        ++lidos;
        ASSERT_TRUE(h.complementar);
        ASSERT_EQ(h.complementar->parcelas.size(), 3u) << h.codcol;
        Currency proventos, descontos, liquido;
        for (const ParcelaComplementarHolerite &p : h.complementar->parcelas) {
            EXPECT_EQ(p.acordo, 1);
            // Rounding the three figures separately could break this. Halves of 1.00, 0.49 and
            // 0.51 round to 0.50, 0.25 and 0.26, and 0.50 - 0.25 is not 0.26.
            EXPECT_EQ(p.proventos - p.descontos, p.liquido) << "instalment " << p.parcela << " of " << h.codcol;
            // The stored instalments keep four decimals, such as 40.005, so the payslip has to
            // bring them to cents without losing the total checked below.
            EXPECT_EQ(p.liquido, Arredonda(p.liquido, 2)) << "paid in cents";
            proventos += p.proventos, descontos += p.descontos, liquido += p.liquido;
        }
        EXPECT_EQ(proventos, h.proventos) << h.codcol;
        EXPECT_EQ(descontos, h.descontos) << h.codcol;
        EXPECT_EQ(liquido, h.liquido) << h.codcol;
        // Index 1 is the second instalment, which the plan pays one month after April.
        EXPECT_EQ(h.complementar->parcelas[1].pagamento, TDateTime::EncodeDate(2026, 5, 10));
    });
    EXPECT_EQ(lidos, 2);

    // Calculated again, the payroll's earlier instalments leave with it.
    CalculaComplementar("BDCODCOL = 1");
    // The plan is still registered, yet employee 1 gets no new instalments: calculating removes
    // the old ones and does not parcel, so ParcelaComplementares has to be called again. Employee
    // 2, outside the selection, keeps his.
    EXPECT_EQ(LinhasDe("select distinct BDCODCOL from QRHF_EMP_TFOLHACOMP_PARC"), std::vector<std::string>{"2"});
    EXPECT_EQ(LinhasDe("select distinct BDCODCOL from QRHF_EMP_TVERBAFC_PARC"), std::vector<std::string>{"2"});
}

} // namespace
} // namespace folha::test
