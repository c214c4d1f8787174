// Alimony items in the interpreter: evaluated once per beneficiary, or once with the total percentage
// and shared, each share kept in the calculation's alimony list.
#include "engine/CalculoTeste.h"
#include "engine/uVocabulario.h"
#include "foundation/uClasseDependentePensaoFolha.h"

namespace folha::test {
namespace {

int avaliacoes_pensao = 0;

// The rate correction of an alimony formula (1 here), the item's own reference, and a counter of the
// evaluations of the value formula.
const bool familia_pensao = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "teste de pensões",
    {
        {"correcaoaliqteste", [](TIntCalc &, TArgs &) { return Variant(Currency::FromUnits(1)); }},
        {"refverbapensaoteste",
         [](TIntCalc &p, TArgs &) { return Variant(p.FVerbaAtu ? p.FVerbaAtu->wRef : Currency()); }},
        {"avaliacaopensaoteste", [](TIntCalc &, TArgs &) { return Variant(++avaliacoes_pensao * 0); }},
    });

class PensaoTest : public CalculoTest {
protected:
    PensaoTest() { SemVerbasDaEmpresa(); }
    //! Two beneficiaries of item 2 for employee 1 (20 % and 10 %), with the value formula given.
    void Beneficiarios(const std::string &prFormVal) {
        avaliacoes_pensao = 0;
        db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDFORMINTVER = null where BDCODVER = 2");
        for (const char *linha : {"1, 20", "2, 10"})
            db.Con().ExecuteImmediate(
                std::string("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODVER, "
                            "BDCODCTP, BDCODDPN, BDPERCDEPP, BDFORMVALDEPP) values (1, 1, 2, 1, ") +
                linha + ", '" + prFormVal + "')");
    }

    //! Each beneficiary's (reference, value) in the alimony list.
    std::vector<std::pair<std::string, std::string>> Partes(TCalculoTeste &c) {
        std::vector<std::pair<std::string, std::string>> partes;
        int pos = -1;
        if (TListaVerbasDependentesPensao *g = c.FListaDepPensao->GetItemPeloCodigo(2, pos))
            for (int i = 0; i < g->Count(); ++i)
                partes.emplace_back(g->GetItem(i)->FRefer.ToString(2), g->GetItem(i)->FValor.ToString(2));
        return partes;
    }
};

TEST_F(PensaoTest, TheSameRateCorrectionForEveryBeneficiaryIsEvaluatedOnceAndShared) {
    Beneficiarios("correcaoaliqteste * 900 * refverbapensaoteste / 100 + avaliacaopensaoteste");
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = true;
    c.Execute();
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Partes(c), (P{{"20.00", "180.00"}, {"10.00", "90.00"}})); // 270.00 at 30 %, two thirds and the rest
    EXPECT_EQ(avaliacoes_pensao, 1);
    ASSERT_NE(c.FVerbas->GetVerba(2), nullptr);
    EXPECT_EQ(c.FVerbas->GetVerba(2)->wValor.ToString(2), "270.00");
}

TEST_F(PensaoTest, AConditionInABeneficiarysFormulaEvaluatesEachOneApartAndSumsTheShares) {
    Beneficiarios("iif(1 = 1, correcaoaliqteste * 900 * refverbapensaoteste / 100, 0) + avaliacaopensaoteste");
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = true;
    c.Execute();
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Partes(c), (P{{"20.00", "180.00"}, {"10.00", "90.00"}}));
    EXPECT_EQ(avaliacoes_pensao, 2);
    const TVerbaCalc *v = c.FVerbas->GetVerba(2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->wValor.ToString(2), "270.00");
    EXPECT_EQ(v->wRef.ToString(2), "30.00");
}

} // namespace
} // namespace folha::test
