// The consultations of stored calculations: the data grid's list of pay items, the calculation tree's
// dictionary, filters and totals walk (a test provider of literal rows, then the demo's stored 01/2026
// against its payslips' totals) and the bases consultation's lists.
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/uHoleritesGravados.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "screens/consultations/uConsultaBases.h"
#include "screens/consultations/uConsultaFolhaNormal_Treeview.h"
#include "screens/controls/StringGrid_Calculo.h"
#include "screens/controls/uDBGridCalculo.h"
#include "screens/controls/uFieldsContainerFolha.h"
#include "screens/controls/uPageControl_Folha.h"
#include "screens/kit/uTelaServida.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha::test {
namespace consultas_teste {

// Exercises the stored-calculation screens at three depths: controls fed by hand, a tree whose
// provider and dictionary come from the test, and the real screens over the demo's stored January.
// In the middle group the test's rows become one union query, the screen walks the result, and the
// assertions read its totals and captions. The last group compares the screen's totals with what
// LeFolhaGravada reads from the payslips, then records which transactions the served screens
// start. Amounts are written as decimal text and pass through this helper, which dereferences the
// parse result at once, so each literal must be a readable number.
Currency D(const char *t) { return *Currency::Parse(t); }

// --- data grid ---------------------------------------------------------------------------------------------

TEST(DBGridCalculo, TheListTakesTheFirstAmountThatIsSetAndKeepsLastFrozenItems) {
    // A memory dataset: its columns are defined one by one and its rows appended by hand, so this
    // test reads no table.
    TDAOFactory d(nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    for (const char *c : {"COD", "REF", "VAL", "PROV", "DESC"})
        d.AddFieldDef(c, VarType::Money);
    d.AddFieldDef("IGNV", VarType::Text, 5);
    struct Linha {
        int cod;
        const char *val, *prov, *desc, *ign;
    };
    // The rows cover an earning alone, no amount at all, a frozen deduction, and code 3 again with
    // the amount in VAL itself.
    for (const Linha &l : {Linha{1, "0", "150", "0", "FALSE"}, Linha{2, "0", "0", "0", "FALSE"},
                           Linha{3, "0", "0", "45.5", "TRUE"}, Linha{3, "12", "0", "0", "FALSE"}}) {
        d.Append();
        // The code goes in as Currency because COD is defined as a Money column, like the amounts.
        d.FN("COD") = Variant(D(std::to_string(l.cod).c_str()));
        d.FN("REF") = Variant(D("1"));
        d.FN("VAL") = Variant(D(l.val));
        d.FN("PROV") = Variant(D(l.prov));
        d.FN("DESC") = Variant(D(l.desc));
        d.FN("IGNV") = Variant(std::string(l.ign));
        d.Post();
    }
    TDBGridCalculo g;
    g.DataSet = &d;
    // Each handler has its own counter, so a key combination that reaches the wrong one shows up
    // in the final counts.
    int f5 = 0, ctrlF5 = 0;
    size_t itens = 0;
    g.OnF5 = [&](TDBGridCalculo &, TListaVerbasGrid &l) { ++f5, itens = size_t(l.Count()); };
    g.OnCtrlF5 = [&](TDBGridCalculo &, TListaVerbasGrid &) { ++ctrlF5; };
    // Without the code's column every handler gets an empty list.
    g.KeyDown(teclas::VK_F5, ssNenhum);
    EXPECT_EQ(itens, 0u);
    // No column is named for freezing the auxiliary reference, which is why that flag is expected
    // to stay false even on the frozen row.
    TCalcProperty p;
    p.FieldCodVerba = "COD";
    p.FieldRefVerba = "REF";
    p.FieldValorVerba = "VAL";
    p.FieldProvento = "PROV";
    p.FieldDesconto = "DESC";
    p.FieldIgnValVerba = "IGNV";
    g.SetCalcProperty(p);
    // The grid hands out a reference to the list it keeps between calls, so the items are checked
    // here before the next call changes that list.
    TListaVerbasGrid &l = g.GetListaVerbasGrid();
    ASSERT_EQ(l.Count(), 4); // no dedupe: item 3 twice
    // VAL is 0, so the search moves on to PROV and takes 150. Row 2 has no amount anywhere and
    // still enters the list, with 0, while row 3 takes its 45.5 from DESC without a minus sign.
    EXPECT_DOUBLE_EQ(l.Get(0)->FValorVerba, 150.0);
    EXPECT_DOUBLE_EQ(l.Get(1)->FValorVerba, 0.0);
    EXPECT_DOUBLE_EQ(l.Get(2)->FValorVerba, 45.5);
    EXPECT_TRUE(l.Get(2)->FIgnValorVerba);
    EXPECT_FALSE(l.Get(2)->FIgnRefAuxiliarVerba);
    // The frozen item of the last list stays beside the one read again from its row.
    EXPECT_EQ(g.GetListaVerbasGrid().Count(), 5);
    // Ctrl+Shift+F5 must reach neither handler: the plain count stays at the 1 of the first key
    // press, and the Ctrl count reaches 1 only through the next line.
    g.KeyDown(teclas::VK_F5, ssCtrl | ssShift);
    g.KeyDown(teclas::VK_F5, ssCtrl);
    EXPECT_EQ(ctrlF5, 1);
    EXPECT_EQ(f5, 1);
}

// --- field lists -------------------------------------------------------------------------------------------

TEST(FieldListItemsFolha, OneLinkKindAtATimeAndTheValueByKind) {
    TFieldListItemsFolha i;
    i.FieldName = "BDDATAADM";
    i.SetTipoLink(TLinkType::ltIntegerSearch);
    i.SetTipoLinkFolha(TLinkTypeFolha::ltDateSearchFolha);
    // Setting the payroll link has cleared the integer search set just before it. The RH link set
    // next clears the payroll one in turn.
    EXPECT_EQ(i.TipoLink(), TLinkType::ltNenhum);
    EXPECT_EQ(i.TipoLinkRH(), TLinkTypeRH::ltNenhumRH);
    i.SetTipoLinkRH(TLinkTypeRH::ltStringSearchRH);
    EXPECT_EQ(i.TipoLinkFolha(), TLinkTypeFolha::ltNenhumFolha);
    struct Caso {
        TLinkTypeFolha tipo;
        int dateType;
        const char *texto;
        Variant esperado;
    };
    // With DateType 4 the text 03/2026 is a reference, 2026 × 100 + 3 = 202603. The same text
    // under a date search gives an empty value, since it names no day, whereas a full date comes
    // back as its day count.
    for (const Caso &c : {Caso{TLinkTypeFolha::ltIntegerSearchFolha, 0, "42", Variant(42)},
                          Caso{TLinkTypeFolha::ltStringSearchFolha, 0, "abc", Variant(std::string("abc"))},
                          Caso{TLinkTypeFolha::ltReferenciaSearchFolha, 4, "03/2026", Variant(202603)},
                          Caso{TLinkTypeFolha::ltDateSearchFolha, 4, "03/2026", Variant()},
                          Caso{TLinkTypeFolha::ltDateSearchFolha, 0, "05/01/2026",
                               Variant(TDateTime::EncodeDate(2026, 1, 5).Days())}}) {
        TControleCampoFolha edit;
        edit.DateType = c.dateType;
        edit.Text = c.texto;
        i.FLink = &edit;
        i.SetTipoLinkFolha(c.tipo);
        // Both sides are compared as text, so a difference in the variant's type alone would not
        // fail here.
        EXPECT_EQ(i.GetValueMod().AsString(), c.esperado.AsString()) << c.texto;
        i.ClearFieldsMod();
        EXPECT_EQ(edit.Text, "");
    }
    TControleCampoFolha data;
    i.FLink = &data;
    i.SetTipoLinkFolha(TLinkTypeFolha::ltDateSearchFolha);
    // Text that cannot be read as a date leaves the edit blank instead of being copied into it.
    i.SetValueMod(Variant(std::string("não é data")));
    EXPECT_EQ(data.Text, "");
    i.SetTipoLinkFolha(TLinkTypeFolha::ltReferenciaSearchFolha);
    // The reverse of the reading above: 202512 splits into year 2025 and month 12 and is shown as
    // 12/2025.
    i.SetValueMod(Variant(202512));
    EXPECT_EQ(data.Text, "12/2025");
    // The edit was declared after the item and is destroyed before it, so the link is dropped
    // while both still exist.
    i.FLink = nullptr;
}

TEST(FieldsContainerFolha, TheGridCellEditorAndTheGeneratedControls) {
    TFieldsContainerFolha c;
    c.FieldListCreate("BDCODSIND").SetTipoLinkFolha(TLinkTypeFolha::ltIntegerSearchFolha);
    c.FieldListCreate("BDTABINSS").SetTypeCodeFolha(TTypeCodeFolha::tcTabINSSFaixas);
    c.FieldListCreate("BDTABSF").SetTypeCodeFolha(TTypeCodeFolha::tcTabSalFam);
    auto &ro = c.FieldListCreate("BDOUTRO");
    ro.SetTipoLinkFolha(TLinkTypeFolha::ltStringSearchFolha);
    // Its string search would otherwise qualify it for a cell editor; the read-only flag is what
    // makes the last request below return none.
    ro.FReadOnly = true;
    bool alterando = false;
    // The flag is an output: it turns true when an editor is created and is set back to false when
    // the field gets none, so a caller must read it after each call.
    auto e = c.CreateAlterSearchDescendentRH("BDCODSIND", Variant(12), alterando);
    ASSERT_TRUE(e);
    EXPECT_TRUE(alterando);
    EXPECT_EQ(e->Text, "12");
    EXPECT_FALSE(c.CreateAlterSearchDescendentRH("BDTABINSS", Variant(1), alterando)); // kind 8: none
    EXPECT_FALSE(alterando);
    // This field has no link kind; its type code alone is enough to obtain an editor.
    EXPECT_TRUE(c.CreateAlterSearchDescendentRH("BDTABSF", Variant(1), alterando));
    EXPECT_FALSE(c.CreateAlterSearchDescendentRH("BDOUTRO", Variant(1), alterando));
    TFieldListItemsFolha d;
    d.FieldName = "BDDATAINI";
    d.SetTipoLinkFolha(TLinkTypeFolha::ltDateSearchFolha);
    auto dt = fGetComponentTipoLinkMod(d, 10, 5);
    ASSERT_TRUE(dt);
    // The name is the prefix dt plus the field name without its leading BD, so BDDATAINI gives
    // dtDATAINI.
    EXPECT_EQ(dt->Name, "dtDATAINI");
    EXPECT_EQ(dt->Top, 24);
    TRecordingDialogs dialogos;
    TContextoHost contexto;
    contexto.Dialogos = &dialogos;
    // Installs the recording dialogs for the rest of the test, so that the message is kept for the
    // assertions. It is declared after the context and the dialogs and therefore goes before them.
    ContextoHostGuard guard(contexto);
    // A link kind with no control of its own: the function returns null and reports it once.
    d.SetTipoLinkFolha(TLinkTypeFolha::ltRefHoras);
    EXPECT_FALSE(fGetComponentTipoLinkMod(d, 0, 0));
    ASSERT_EQ(dialogos.Mensagens.size(), 1u);
    EXPECT_EQ(dialogos.Mensagens[0].Texto, "TipoLinkFolha não selecionado.");
    std::vector<std::string> combo{"antigo"};
    // The old entry is discarded and only names starting with QRHF_ remain. QRH_EMP_TCOLCON
    // differs at the fourth letter and is left out, while the bare prefix passes.
    SetItemsComboTable(combo, {"QRH_EMP_TCOLCON", "QRHF_EMP_TFOLHANORMAL", "QRHF_"});
    EXPECT_EQ(combo, (std::vector<std::string>{"QRHF_EMP_TFOLHANORMAL", "QRHF_"}));
    TPageControl_Folha pc;
    pc.SetRecebeFocus(false);
    EXPECT_FALSE(pc.CanFocus());
}

// --- calculation tree --------------------------------------------------------------------------------------

//! A row of the test provider: one pay item of a calculation, with the calculation's header values.
struct Item {
    // In these tests kind 0 carries an earning, 1 a deduction and 2 a base that enters no total.
    int emp, col, ref, verba, tipo;
    const char *prov, *desc, *classe;
    int inss, fgts, ir;
    // These amounts belong to the whole calculation, so every row of the same employee and month
    // must repeat them with equal values.
    const char *salario, *dep, *vinss, *virrf, *vfgts;
    // Being last and having a default, it can be left out of a row's braces; only a frozen item
    // spells it out.
    const char *ignval = "FALSE";
};

// Turns the rows into one query, a select per item. The texts are placed in the SQL as they stand,
// so they must be valid literals, and an empty vector gives an empty string, not a query that
// returns no rows.
std::string Sql(const std::vector<Item> &itens) {
    std::string sql;
    for (const Item &i : itens) {
        // The cast gives the amount columns the same type in every branch of the union. Without
        // it, literals such as 0 and 254.64 would arrive with different types and scales.
        const auto n = [](const char *v) { return std::string("cast(") + v + " as numeric(18,4))"; };
        // The text is empty only for the first item, so union all falls between selects and never
        // before the first. rdb$database holds a single row, so each select yields exactly one,
        // and the column aliases must match the dictionary's values.
        sql += std::string(sql.empty() ? "" : " union all ") + "select " + std::to_string(i.verba) +
               " BDCODVER, cast('Verba " + std::to_string(i.verba) + "' as varchar(100)) BDDESCVER, " + n("0") +
               " BDREFV, " + n("0") + " BDREFAUXV, " + n(i.prov) + " BDPROVENTO, " + n(i.desc) +
               " BDDESCONTO, cast('FALSE' as varchar(5)) BDIGNREFV, cast('" + i.ignval +
               "' as varchar(5)) BDIGNVALV, " + std::to_string(i.tipo) + " BDTIPOCODVER, " + std::to_string(i.fgts) +
               " BDFGTSVER, " + std::to_string(i.inss) + " BDINSSVER, " + std::to_string(i.ir) +
               " BDIRVER, 0 BDBASESFVER, cast('TRUE' as varchar(5)) BDPISVER, cast('TRUE' as varchar(5)) BDRAISVER, "
               "cast('" +
               i.classe + "' as varchar(20)) BDCLAVER, " + std::to_string(i.ref) + " BDREF, " + std::to_string(i.emp) +
               " BDCODEMP, " + std::to_string(i.col) + " BDCODCOL, " + n(i.salario) + " BDSALBASE, " + n(i.dep) +
               " BDDEP, " + n(i.vinss) + " BDINSS, " + n(i.virrf) + " BDIRRF, " + n(i.vfgts) +
               " BDFGTS from rdb$database";
    }
    return sql;
}

class TDadosTeste : public TDadosConsultaCalculo {
public:
    // Borrowed from the screen that creates the provider. It must be set before the first query,
    // since the select below dereferences it.
    std::vector<Item> *Itens = nullptr;
    // The group asked for is ignored: whichever node is selected, the query returns all the test's
    // rows, so a test must supply only rows that belong together.
    std::string SelectSetGroupSQL(const TGroups &, TfrConsulta_Padrao_Calculos_Treeview &) override {
        return Sql(*Itens);
    }
    // The tree always gets the single company 1, whatever the filters say.
    std::string SelectListaObj(const std::string &, const std::string &, int, TReferenciaConsultaCalculo,
                               TSituacaoFuncionario, TTipoComboOrdenacao) override {
        return "select 1 BDCODEMP, 'EMPRESA' BDNOMEMP from rdb$database";
    }
    std::string SelectListaObjComp(const std::string &, const std::string &, int, int, int, TReferenciaConsultaCalculo,
                                   TSituacaoFuncionario, TTipoComboOrdenacao) override {
        return "";
    }
    void SetGroups(TGroups &g, std::string &) override {
        // Clearing first keeps a repeated call from adding the company level twice.
        g.Clear();
        // The last argument is the prefix of the node key: company 1 becomes e1, the key the
        // totals test expects to find selected.
        g.Add("BDCODEMP", VarType::Integer, "BDNOMEMP", "e");
    }
};

class TConsultaTeste : public TfrConsulta_Padrao_Calculos_Treeview {
public:
    std::vector<Item> Itens;
    // Left of the equals sign is the key the screen looks up, right of it the column or table that
    // answers. The column names are the aliases produced by the query builder above.
    std::vector<std::string> Dic{"DATAMODULE=dmFolhaEmpresaConsulta",
                                 "TABLE=tbTeste",
                                 "PHYSICTABLE=QRHF_EMP_TVERBAFN",
                                 "BDIGNREFV=BDIGNREFV",
                                 "BDIGNVALV=BDIGNVALV",
                                 "BDREFV=BDREFV",
                                 "BDREFAUXV=BDREFAUXV",
                                 "BDPROVENTO=BDPROVENTO",
                                 "BDDESCONTO=BDDESCONTO",
                                 "BDREF=BDREF"};
    // Counts the runs of the hook that follows the loading of the pay items.
    int Depois = 0;

protected:
    TDadosConsultaCalculo *GetDadosConsultaCalculo() override {
        // The new provider points at this screen's own rows, so it must not outlive the screen. No
        // pointer to it is kept here, which leaves its release to the caller.
        auto *d = new TDadosTeste;
        d->Itens = &Itens;
        return d;
    }
    // The screen receives a copy, so a test that alters the dictionary has to do so before
    // FormCreate.
    std::vector<std::string> *GetDicionario() override { return new std::vector<std::string>(Dic); }
    void AfterCarregaVerbas(int, int, int, TListBases &) override { ++Depois; }
};

// Although the rows are literals, Firebird still runs the query, so these tests need the demo
// database's connection.
class ConsultaCalculosTest : public DemoDatabaseTest {};

TEST_F(ConsultaCalculosTest, ABlankDictionaryKeyIsRefusedWithItsMessage) {
    struct Caso {
        const char *linha, *mensagem;
    };
    // The first case leaves a space after the equals sign: a value of blanks counts as missing
    // just like an empty one.
    for (const Caso &c : {Caso{"TABLE= ", "Você esqueceu de informar o campo TABLE"},
                          Caso{"PHYSICTABLE=", "Você esqueceu de informar a tabela que será alterada = PHYSICTABLE"},
                          Caso{"BDREF=", "Você esqueceu de informar o campo BDREF"},
                          Caso{"BDIGNVALV=", "Você esqueceu de informar o campo BDIGNVALV"}}) {
        TConsultaTeste t;
        const std::string chave = std::string(c.linha).substr(0, std::string(c.linha).find('='));
        // The key is matched at the start of the line and with its equals sign, so TABLE does not
        // touch PHYSICTABLE and BDREF does not touch BDREFV.
        for (std::string &l : t.Dic)
            if (l.rfind(chave + "=", 0) == 0)
                l = c.linha;
        try {
            t.FormCreate();
            // Reached only when FormCreate accepts the blank key; without it such a case would
            // pass unnoticed.
            ADD_FAILURE() << c.linha;
        } catch (const Exception &e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        // The refusal comes before the items' DAO is created, so nothing is left half open.
        EXPECT_EQ(t.FVerbasDAO, nullptr);
    }
}

TEST_F(ConsultaCalculosTest, TheTotalsAddEveryCalculationOfTheGroupAndItsBases) {
    TConsultaTeste t;
    // Employee 1: salary 3,000.00 (INSS, FGTS, IR), INSS 254.64 deducted from the IR base, FGTS 3,000 × 8 % =
    // 240.00, one dependant 189.59. Employee 2: 1,518.00, INSS 1,518 × 7.5 % = 113.85, FGTS 121.44, two
    // dependants 379.18; a base item (kind 2) counts nowhere; the family allowance 65.00 (class 9.050).
    t.Itens = {{1, 1, 202601, 1, 0, "3000", "0", "1.001.0.0", 1, 1, 1, "3000", "189.59", "254.64", "12.30", "240"},
               {1, 1, 202601, 17, 1, "0", "254.64", "9.010.0.1", 0, 0, 1, "3000", "189.59", "254.64", "12.30", "240"},
               {1, 2, 202601, 1, 0, "1518", "0", "1.001.0.0", 1, 1, 1, "1518", "379.18", "113.85", "0", "121.44"},
               {1, 2, 202601, 16, 0, "65", "0", "9.050.0.0", 0, 0, 0, "1518", "379.18", "113.85", "0", "121.44"},
               {1, 2, 202601, 17, 1, "0", "113.85", "9.010.0.1", 0, 0, 1, "1518", "379.18", "113.85", "0", "121.44"},
               {1, 2, 202601, 91001, 2, "999", "0", "9.900.0.0", 1, 1, 1, "1518", "379.18", "113.85", "0", "121.44"}};
    t.FormCreate();
    TFiltrosConsultaCalculo f;
    t.SetListaObj(f);
    EXPECT_EQ(t.tvGrupos.selecionado, "e1");
    EXPECT_EQ(t.wProventos, D("4583"));   // 3,000 + 1,518 + 65
    EXPECT_EQ(t.wDescontos, D("368.49")); // 254.64 + 113.85
    EXPECT_EQ(Trim(t.pnTotal.Caption), "4.214,51");
    EXPECT_EQ(t.pnTotal.Cor, "#0000ff");
    // The INSS comes from the calculation's header, repeated on each of its rows, and must be
    // added once per calculation. Employee 2 has four rows with 113.85, yet the sum is 254.64 +
    // 113.85.
    EXPECT_EQ(t.wINSS, D("368.49"));
    EXPECT_EQ(t.wFGTS, D("361.44")); // 240.00 + 121.44
    EXPECT_EQ(t.wIRRF, D("12.30"));
    // Only items flagged for INSS enter: 3,000 + 1,518. The allowance of 65 has the flag at 0, and
    // the 999 item is flagged but is of kind 2.
    EXPECT_EQ(Trim(t.lbBINSS.Caption), "4.518,00");
    // IRRF base: (3,000 − 254.64) + (1,518 − 113.85) − (189.59 + 379.18) = 3,580.74.
    EXPECT_EQ(Trim(t.lbBIRRF.Caption), "3.580,74");
    EXPECT_EQ(Trim(t.lbVSalFam.Caption), "65,00");
    EXPECT_EQ(Trim(t.lbSalario.Caption), "4.518,00");
    EXPECT_EQ(t.Depois, 1);
}

TEST_F(ConsultaCalculosTest, AnIrrfBaseBelowTheDependantsShowsZeroAndThe13thInssIsAdded) {
    TConsultaTeste t;
    // 600.00 − 45.00 = 555.00 of IR base against four dependants, 4 × 189.59 = 758.36: "0". The 13th salary's
    // INSS item (class 9.010.0.7) of 45.00 adds to the INSS of the calculation, 0 + 45.00.
    t.Itens = {{1, 5, 202512, 1, 0, "600", "0", "1.001.0.0", 1, 1, 1, "600", "758.36", "0", "0", "48"},
               {1, 5, 202512, 18, 1, "0", "45", "9.010.0.7", 0, 0, 1, "600", "758.36", "0", "0", "48", "TRUE"}};
    t.FormCreate();
    // No filter edits are given; the test provider ignores filters anyway.
    t.SetListaObj({});
    EXPECT_EQ(t.lbBIRRF.Caption, "0");
    EXPECT_EQ(t.wINSS, D("45"));
    // The frozen deduction: its row cream, its value cell the info colour; zero cells blank.
    const TGradeVisao v = t.grGrid.Visao();
    ASSERT_EQ(v.linhas.size(), 2u);
    const auto &desc = v.linhas[1].celulas;
    ASSERT_EQ(desc.size(), 5u); // the auxiliary reference is hidden
    // This is the earnings cell of a deduction: its zero is shown as blank, not as 0,00.
    EXPECT_EQ(desc[3].texto, "");
    EXPECT_EQ(desc[4].texto, "45,00");
    EXPECT_NE(std::find(desc[4].estilo.begin(), desc[4].estilo.end(), "campo-congelado"), desc[4].estilo.end());
    EXPECT_NE(std::find(desc[0].estilo.begin(), desc[0].estilo.end(), "linha-congelada"), desc[0].estilo.end());
    EXPECT_NE(std::find(desc[0].estilo.begin(), desc[0].estilo.end(), "desconto"), desc[0].estilo.end());
    // An empty group: zeros, and no hook.
    t.Itens.clear();
    t.Itens.push_back({1, 5, 202512, 1, 0, "0", "0", "1", 0, 0, 0, "0", "0", "0", "0", "0"});
    t.FVerbasDAO->EsvaziaLinhas();
    // Loading has already run the hook, so the count restarts here for the later 0 to speak of
    // this walk alone.
    t.Depois = 0;
    t.pMontaBasesTotais();
    EXPECT_EQ(Trim(t.pnProventos.Caption), "0,00");
    EXPECT_EQ(t.Depois, 0);
    // The auxiliary reference's column shows on its menu entry and the description column gives up the width.
    t.AjustaCamposNoGrid(900);
    // Read after the fit to 900 and before the click, because both change it. The description then
    // loses 141: the 140 of the new column and one more.
    const int antes = t.grGrid.Coluna("BDDESCVER")->Width;
    t.pmGrid.Clica("pmReferenciaAuxiliar");
    EXPECT_EQ(t.grGrid.Coluna("BDREFAUXV")->Width, 140);
    EXPECT_EQ(t.grGrid.Coluna("BDDESCVER")->Width, antes - 141);
}

//! The demo's 01/2026 stored once for the suite.
class ArvoreFolhaNormalTest : public JaneiroDemoGravadoTest {
protected:
    void SetUp() override {
        contexto.Empresa = 1;
        contexto.Referencia = 202601;
        // The context must be filled and installed before the form is created, so that it opens
        // under company 1 and 01/2026.
        guard = std::make_unique<ContextoHostGuard>(contexto);
        tela.FormCreate();
        empresa.Text = "1";
        referencia.Text = "01/2026";
    }
    // The edits are passed by address, so a test can change their text later and rebuild the tree
    // without opening it again. The employee edit stays blank, which leaves the whole company in
    // the tree.
    void Abre() {
        TFiltrosConsultaCalculo f;
        f.Empresa = &empresa;
        f.Colaborador = &colaborador;
        f.Referencia = &referencia;
        tela.SetListaObj(f);
    }
    TContextoHost contexto;
    // Members are destroyed in reverse order: the screen goes first, then the guard, then the
    // context it installed. Moving this line would break that order.
    std::unique_ptr<ContextoHostGuard> guard;
    TfrConsultaFolhaNormal_Treeview tela;
    TCampoTela empresa, colaborador, referencia;
};

TEST_F(ArvoreFolhaNormalTest, TheCompanysTotalsAreThoseOfTheMonthsPayslips) {
    Abre();
    ASSERT_EQ(tela.tvGrupos.nos.size(), 1u);
    const TNoVisao &emp = tela.tvGrupos.nos[0];
    EXPECT_EQ(emp.chave, "e1");
    ASSERT_FALSE(emp.filhos.empty());
    // The first employee's month is selected at the start.
    EXPECT_EQ(tela.tvGrupos.selecionado, emp.filhos[0].filhos[0].chave);
    // Keys are nested paths: a month's key is its employee's key followed by the reference.
    EXPECT_EQ(emp.filhos[0].filhos[0].chave, emp.filhos[0].chave + "/202601");
    // The company node has to be selected first, since the totals follow the selection and the
    // tree opened on a single employee's month.
    ASSERT_TRUE(tela.SelecionaNo("e1"));
    // True with an empty list asks for the whole company; below, false with a list asks for the
    // one employee named.
    SelecaoFolha s{202601, 1, true, {}};
    const TotaisFolha esperado = LeFolhaGravada(s, nullptr);
    // Guards the comparisons that follow: with nothing stored, both sides would be zero and agree.
    ASSERT_GT(esperado.colaboradores, 10);
    EXPECT_EQ(int(emp.filhos.size()), esperado.colaboradores);
    EXPECT_EQ(tela.wProventos, esperado.proventos);
    EXPECT_EQ(tela.wDescontos, esperado.descontos);
    EXPECT_EQ(tela.wProventos - tela.wDescontos, esperado.liquido);
    EXPECT_EQ(tela.wIRRF, esperado.irrf);
    EXPECT_EQ(tela.wFGTS, esperado.fgts);
    EXPECT_EQ(tela.wINSS, esperado.inss);
    // One employee's month against that employee's payslip.
    const std::string &no = emp.filhos[1].filhos[0].chave;
    ASSERT_TRUE(tela.SelecionaNo(no));
    // The employee's code is filled in by the node selection just above, so this line cannot move
    // before it.
    SelecaoFolha um{202601, 1, false, {tela.wChaveCol}};
    const TotaisFolha seu = LeFolhaGravada(um, nullptr);
    EXPECT_EQ(tela.wProventos, seu.proventos);
    EXPECT_EQ(tela.wDescontos, seu.descontos);
    // A well-formed key for an employee who is not in the tree is refused by the return value,
    // without an exception.
    EXPECT_FALSE(tela.SelecionaNo("e1/c999999/202601"));
}

TEST_F(ArvoreFolhaNormalTest, AMonthWithoutCalculationsShowsItsNodeAndAnUnreadableDateEveryMonth) {
    referencia.Text = "02/2027";
    Abre();
    ASSERT_EQ(tela.tvGrupos.nos.size(), 1u);
    EXPECT_EQ(tela.tvGrupos.nos[0].texto, "Sem cálculos");
    EXPECT_EQ(tela.wProventos, Currency());
    // A date the edit cannot give: the tree of every month.
    referencia.Text = "13/2026";
    tela.pSetGroupsInTreeview();
    ASSERT_EQ(tela.tvGrupos.nos.size(), 1u);
    EXPECT_EQ(tela.tvGrupos.nos[0].chave, "e1");
    // The situation and order filters rebuild the tree only when they change.
    referencia.Text = "01/2026";
    tela.pSetGroupsInTreeview();
    // The count without filters is the yardstick: the filter must give fewer employees, and
    // removing it must bring back exactly this number.
    const size_t todos = tela.tvGrupos.nos[0].filhos.size();
    tela.pmFiltrosColaborador.Clica("Seleciona somente colaboradores demitidos no mês");
    EXPECT_TRUE(tela.spFiltrarDown);
    // The filter may leave no company node at all, so the size is read only when there is one and
    // counts as 0 otherwise.
    EXPECT_LT(tela.tvGrupos.nos.empty() ? 0 : tela.tvGrupos.nos[0].filhos.size(), todos);
    tela.spRetirarFiltroClick();
    EXPECT_FALSE(tela.spFiltrarDown);
    EXPECT_EQ(tela.tvGrupos.nos[0].filhos.size(), todos);
    // The order entries exclude one another: checking the name unchecks the code.
    tela.pmOrdem.Clica("Nome colaborador");
    EXPECT_TRUE(tela.pmOrdem.Item("Nome colaborador")->Checked);
    EXPECT_FALSE(tela.pmOrdem.Item("Código colaborador")->Checked);
}

//! Records, on the test's attachment, the read-only flag and isolation of every transaction that starts
//! ("11;" a read-only snapshot, "12;" a read-only read-committed one, "0…" one that may write), through a
//! database trigger dropped at the end.
class ModosDeTransacao {
public:
    ModosDeTransacao() {
        TConexao &c = *ConexaoAtual();
        // Each start appends three characters, the two flags and a semicolon, to a variable of the
        // session, which outlives the transactions themselves. The coalesce is needed because an
        // unset variable is null, and joining text to null would give null and lose the record.
        c.ExecuteImmediate("create trigger T_MODO_TRANSACAO active on transaction start as "
                           "declare ro smallint; declare iso smallint; declare n integer; begin "
                           "select MON$READ_ONLY, MON$ISOLATION_MODE from MON$TRANSACTIONS "
                           "where MON$TRANSACTION_ID = current_transaction into :ro, :iso; "
                           "n = rdb$set_context('USER_SESSION', 'T_MODOS', coalesce(rdb$get_context("
                           "'USER_SESSION', 'T_MODOS'), '') || ro || iso || ';'); end");
        // Drops whatever was recorded while the trigger was being installed.
        Limpa();
    }
    ~ModosDeTransacao() {
        // A destructor that throws would end the whole test program, so a failed drop is
        // swallowed.
        try {
            ConexaoAtual()->ExecuteImmediate("drop trigger T_MODO_TRANSACAO");
        } catch (const std::exception &) {
        }
    }
    void Limpa() { ConexaoAtual()->SetContext("T_MODOS", Variant(std::string())); }
    std::string Lidos() const { return ConexaoAtual()->GetContext("T_MODOS").AsString(); }
};

// An output that shows nothing and never reports a cancellation, so each command runs to its end.
class SaidaMuda : public ISaidaTela {
public:
    void Progresso(const std::string &, int, int) override {}
    bool Cancelado() const override { return false; }
};

// The stored payrolls' consultations, as the host serves them, open and answer their commands in
// read-only snapshots only: every transaction they start reads and none may write.
TEST_F(ArvoreFolhaNormalTest, TheServedConsultationsReadInReadOnlySnapshotsOnly) {
    // Declared before the screens, so the trigger is still in place while each of them opens, runs
    // and closes.
    ModosDeTransacao modos;
    SaidaMuda saida;
    struct Caso {
        const char *classe;
        TParametrosTela parametros;
        const char *controle, *evento;
        TArgsTela args;
    };
    const Caso casos[] = {
        {"TfrConsultaFolhaNormal_Treeview",
         {{"referencia", "202601"}},
         "tvGrupos",
         "selecionar",
         {{"chave", Variant(std::string("e1"))}}},
        {"TfrConsultaBases",
         {{"colaborador", "8"}, {"referencia", "202601"}},
         "pgcBases",
         "selecionar",
         {{"aba", Variant(std::string("tsIRRF"))}}},
        {"TfrConsultaFichaHETreeview", {{"ano", "2026"}}, "spRetirarFiltro", "clicar", {}},
        {"TfrConsultaFichaFGTSTreeview", {{"ano", "2026"}}, "spRetirarFiltro", "clicar", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        // Emptied before the screen is created, so that the transactions of its opening count and
        // those of the previous case do not.
        modos.Limpa();
        std::unique_ptr<ITelaServida> t = TelasRegistradas().at(c.classe).Cria(c.parametros);
        t->Executa(c.controle, c.evento, c.args, saida);
        // Copied once before the checks, so that nothing they start on the connection can alter
        // the record being examined.
        const std::string lidos = modos.Lidos();
        // Its own snapshot ("11"); the connection's shared read-only transaction ("12") may start too.
        EXPECT_NE(lidos.find("11;"), std::string::npos) << lidos;
        // Steps from record to record, three characters at a time, and looks at the read-only flag
        // alone: in "12;11;" it reads positions 0 and 3, both 1.
        for (size_t i = 0; i + 2 < lidos.size(); i += 3)
            EXPECT_EQ(lidos[i], '1') << "a transaction that may write: " << lidos;
        EXPECT_FALSE(ConexaoAtual()->InTransaction()) << "each snapshot ends with its command";
    }
}

// --- bases consultation ------------------------------------------------------------------------------------

TEST(ConsultaBases, OnlyTheCalculationsOwnSectionsWithoutTheOptionalObjects) {
    TListBases bases;
    using I = TVerbaIncidencia;
    bases.pAdd(TTipoBase::baseINSS, I::viFolha_Normal, 1, "Salário", TVerbaProvDesc::vpdProvento, D("3000"), "");
    bases.pAdd(TTipoBase::baseINSS, I::viFolha_Normal, 10, "Faltas", TVerbaProvDesc::vpdDesconto, D("100"), "");
    bases.pAdd(TTipoBase::baseIRRF, I::viFolha_Normal, 1, "Salário", TVerbaProvDesc::vpdProvento, D("3000"), "");
    // A base of zero is added on purpose: its section must still appear, because the dependants'
    // deduction applies to it.
    bases.pAdd(TTipoBase::baseIRRF, I::viFerias, 0, "", TVerbaProvDesc::vpdProvento, D("0"), "");
    TValoresDep dep;
    dep.FValorDepFolhaNormal = D("189.59");
    dep.FValorDepFerias = D("189.59");
    TfrConsultaBases f;
    // The list is positional: the bases, the type whose tab opens first, then the dependants'
    // amounts. The optional objects after them are left out, which is what the last assertion
    // relies on.
    f.SetListaObj({&bases, int(TTipoBase::baseIRRF), &dep});
    EXPECT_EQ(f.TabAtiva, "tsIRRF");
    // A header with the net base, one line per item and the total: 1 + 2 + 1.
    ASSERT_EQ(f.lvINSS.size(), 4u);
    // 3,000 − 100 = 2,900. The amount is padded on the left for alignment, so these comparisons
    // include the spaces.
    EXPECT_EQ(f.lvINSS[0], (TLinhaConsultaBases{"INSS", "FOLHA NORMAL", "    2.900,00", "", 0xFF0000}));
    EXPECT_EQ(f.lvINSS[1].Verba, "     1");
    EXPECT_EQ(f.lvINSS[2].Valor, "     -100,00");
    EXPECT_EQ(f.lvINSS[3], (TLinhaConsultaBases{"TOTAL", "INSS", "    2.900,00", "", 255}));
    EXPECT_TRUE(f.lvGRRF.empty());
    // IRRF: 3,000.00 − 189.59 = 2,810.41; the vacation base of 0 still shows its dependants; total 3,000 −
    // 2 × 189.59 = 2,620.82.
    std::vector<std::string> ir;
    // Flattened to text without the padding, so that one comparison checks both the contents and
    // the order of the lines.
    for (const auto &l : f.lvIRRF)
        ir.push_back(l.Verba + "|" + l.Descricao + "|" + Trim(l.Valor));
    EXPECT_EQ(ir,
              (std::vector<std::string>{"IRRF|FOLHA NORMAL|2.810,41", "     1|Salário|3.000,00", "|Dependentes|-189,59",
                                        "IRRF|FÉRIAS|-189,59", "|Dependentes|-189,59", "TOTAL|IRRF|2.620,82"}));
    EXPECT_FALSE(f.TemListaComp() || f.TemMultVinc() || f.TemOutrasInformacoes() || f.TemBaseAutonomos());
}

TEST(ConsultaBases, ASelfEmployedInssPercentageShowsItsBaseOfCalculation) {
    TListBases bases;
    bases.pAdd(TTipoBase::baseINSS, TVerbaIncidencia::viFolha_Normal, 1, "Serviço", TVerbaProvDesc::vpdProvento,
               D("1000"), "");
    TBasesAutonomos aut;
    aut.FPercentualINSS = D("20");
    TfrConsultaBases f;
    // The self-employed bases are read from the eighth position, so the unused places before them
    // must be filled with empty values.
    f.SetListaObj({&bases, 0, nullptr, std::any(), std::any(), std::any(), std::any(), &aut});
    ASSERT_GE(f.lvINSS.size(), 3u);
    // 1,000.00 × 20 % = 200.00.
    EXPECT_EQ(Trim(f.lvINSS[0].Valor), "200,00");
    EXPECT_EQ(f.lvINSS[2].Descricao, "Base de cálculo 20,00%");
    EXPECT_EQ(Trim(f.lvINSS[2].Valor), "200,00");
    EXPECT_TRUE(f.TemBaseAutonomos());
    const TGradeVisao v = f.Visao(f.lvINSS, false);
    // The colour number holds blue in its high byte: the 0xFF0000 of a section's header, as in the
    // test above, becomes #0000ff on the page.
    EXPECT_EQ(v.linhas[0].celulas[0].estilo[1], "#0000ff");
}

} // namespace consultas_teste
} // namespace folha::test
