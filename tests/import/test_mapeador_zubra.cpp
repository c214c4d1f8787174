// The record mapper's rules on a small layout over the physicians' table: a line's fields and formulas
// become a principal row, each record fills its item rows, and the values take their columns' kinds
// (the escaped semicolon, a short or long line, a foreign key of 0, empty dates and times, the JSON
// key only for JSON records, a numeric formula result).
#include "import/webhr/uImportacaoZUBRA.h"
#include "import/webhr/uParserZubra.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace folha {
namespace {

class TClasseMapeada : public TImportacaoZUBRA {
public:
    TClasseMapeada(TInconsistencias_JOV *prLista, int prItens)
        : TImportacaoZUBRA(nullptr, nullptr, prLista, false, false, "TClasseMapeada"), FItens(prItens) {}
    void CarregaLayout() override {
        using T = TTipoCampoZubra;
        FContaLayout = 0;
        AddCampo("", T::ttcDefault, 0, 0, true, "");
        AddCampo("BDCODEMP", T::ttcInteger, 0, 0, true, "");
        AddCampo("BDNOMMED", T::ttcString, 100, 0, true, "");
        AddCampo("BDVALOR", T::ttcNumeric, 15, 2, true, "<BDVALOR> / 2");
        AddCampo("BDCRM", T::ttcInteger, 0, 0, true, "", true);
        AddCampo("BDDATA", T::ttcDate, 0, 0, true, GetFxCampo(TTipoFormulaZubra::tfrDataVazia, "BDDATA"));
        AddCampo("BDHORA", T::ttcHoras_HH_MM, 0, 0, true, "");
        AddCampo("BDTEXTO", T::ttcString, 100, 0, true, "QuotedStr(<BDNOMMED>)");
        AddCampo("BDIDZUBRA", T::ttcInteger, 0, 0, true, "");
        AddCampo("BDLINHA", T::ttcString, 300, 0, false, "XXXXXXXXXX");
    }
    void CriaDao() override {
        FDaoPrincipal = new TDAOImportacaoZubra(this, "TPrincipal", "QRH_BASE_TMEDICOS");
        FItem = new TDAOImportacaoZubra(this, "TItem", "QRH_BASE_TMEDICOS");
        pConfiguraDAOFactory(FItem, "BDCODMED");
        SetTipoAgregacaoTreeView(FItem, TTipoAgreg_TreeView::taItem);
        AddAggregateDAO(FDaoPrincipal, FItem);
    }
    int getQtdQuantidaItensRegistro(TDAOFactory *) override { return FItens; }
    bool ControlaCampoManualmente(TDAOFactory *, const std::string &prCampo) override { return prCampo == "BDCRM"; }
    void setValorManualCampo(TDAOFactory *prDao, const std::string &prCampo, int prItem, TField) override {
        prDao->FieldByName(prCampo) = Variant(prItem);
    }
    void OnAfterAddLinha(const std::string &, const nlohmann::json *) override { ++Depois; }
    int FItens;
    int Depois = 0;
    TDAOImportacaoZubra *FItem = nullptr;
};

class MapeadorZubraBanco : public test::DemoDatabaseTest {
protected:
    std::unique_ptr<TClasseMapeada> Classe(int itens) {
        std::unique_ptr<TClasseMapeada> c(TImportacaoZUBRA::Cria<TClasseMapeada>(&lista, itens));
        c->FParser = &parser;
        return c;
    }
    TInconsistencias_JOV lista;
    TParserZUBRA parser{nullptr};
};

TEST_F(MapeadorZubraBanco, ALineBecomesARowOfTheColumnsKinds) {
    auto c = Classe(2);
    c->AddLinha("x;1;Dr. Ana§Bia;3.00;0;;08:30:15;;77;a mais;e mais", "", 5, 6, 0, 0);
    c->AddLinha("x;1;Dr. Caio;1;12;2026-03-10;: :", "", 5, 7, 0, 0); // shorter than the layout
    TDAOFactory &p = *c->FDaoPrincipal;
    ASSERT_EQ(p.RecordCount(), 2);
    p.First();
    EXPECT_EQ(p.FN("BDNOMMED").AsString(), "Dr. Ana;Bia");                     // "§" is the line's ";"
    EXPECT_EQ(p.FN("BDTEXTO").AsString(), "Dr. Ana;Bia");                      // also inside a formula
    EXPECT_DOUBLE_EQ(p.FN("BDVALOR").AsFloat(), 1.5);                          // 3.00 / 2, the point kept as decimals
    EXPECT_TRUE(p.FN("BDCRM").IsNull());                                       // a foreign key of 0
    EXPECT_TRUE(p.FN("BDDATA").IsNull());                                      // an empty date
    EXPECT_NEAR(p.FN("BDHORA").AsDateTime().Days() * 1440, 8 * 60 + 30, 1e-6); // hours and minutes
    EXPECT_TRUE(p.FN("BDIDZUBRA").IsNull());                                   // only for JSON records
    EXPECT_EQ(p.FN("BDLINHA").AsString().rfind("x;1;Dr. Ana", 0), 0u);         // the whole line
    EXPECT_EQ(p.FN("bdCODARQ").AsInteger(), 5);
    EXPECT_EQ(p.FN("bdcodReg").AsInteger(), 6);
    p.Next();
    EXPECT_EQ(p.FN("BDCRM").AsInteger(), 12);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", p.FN("BDDATA").AsDateTime()), "10/03/2026");
    EXPECT_TRUE(p.FN("BDHORA").IsNull()); // only ":" and blanks
    EXPECT_TRUE(p.FN("BDTEXTO").IsNull() || p.FN("BDTEXTO").AsString().empty());
    // two item rows per record, numbered from 1 in the column the class fills itself
    EXPECT_EQ(test::LinhasDe(*c->FItem, {"BDNOMMED", "BDCRM", "bdcodReg"}),
              (std::vector<std::string>{"Dr. Ana;Bia|1|6", "Dr. Ana;Bia|2|6", "Dr. Caio|1|7", "Dr. Caio|2|7"}));
    EXPECT_EQ(c->Depois, 2);
}

TEST_F(MapeadorZubraBanco, ARecordWithoutCompanyAddsNothingAndAJSONRecordKeepsItsKey) {
    auto c = Classe(0);
    c->AddLinha("x;;Dr. Sem Empresa", "", 1, 1, 0, 0);
    EXPECT_EQ(c->FDaoPrincipal->RecordCount(), 0);
    EXPECT_EQ(c->FItem->RecordCount(), 0);
    EXPECT_EQ(c->Depois, 0);
    c->FJSON = true;
    c->AddLinha("x;1;Dr. JSON;2;;;;;4321", R"({"nome": "Dr. JSON"})", 1, 2, 0, 0);
    ASSERT_EQ(c->FDaoPrincipal->RecordCount(), 1);
    c->FDaoPrincipal->First();
    EXPECT_EQ(c->FDaoPrincipal->FN("BDIDZUBRA").AsInteger(), 4321);
    EXPECT_EQ(c->FItem->RecordCount(), 0); // no items asked
}

} // namespace
} // namespace folha
