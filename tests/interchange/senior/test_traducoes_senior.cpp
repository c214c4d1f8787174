// The translations to the other HR system's codes (pure functions), the neighbourhood table, the selection
// clause and the value formats of the export files.
#include "interchange/senior/uModeloExpOutSisSenior.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/ombrel/uEditColCon.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace {

using Exp = TModeloExpOutSisSenior;

//! The export with its neighbourhood table filled, as every export fills it.
class ExpComBairros : public TModeloExpOutSisSenior {
public:
    ExpComBairros() : TModeloExpOutSisSenior(nullptr) { LimpaCache(); }
    void Recarrega() { LimpaCache(); }
};

TEST(TraducoesSenior, TipoColaboradorDaClasseDoContrato) {
    const std::pair<int, const char *> casos[] = {{0, "1"}, {1, "1"}, {2, "2"}, {3, "1"}, {9, "1"}};
    for (const auto &[classe, tipo] : casos)
        EXPECT_EQ(Exp::GetTipoColaborador(classe), tipo) << classe;
}

TEST(TraducoesSenior, DiasDoAvisoIndenizadoAteTrintaEOAcrescimo) {
    // 45 days: 30 of notice and 15 added (Law 12.506/2011); 20 days: 20 and none added.
    EXPECT_EQ(Exp::GetDiasAvisoInd(45), "30");
    EXPECT_EQ(Exp::GetDiasAvisoIndAcresc(45), "15");
    EXPECT_EQ(Exp::GetDiasAvisoInd(20), "20");
    EXPECT_EQ(Exp::GetDiasAvisoIndAcresc(20), "0");
    EXPECT_EQ(Exp::GetDiasAvisoInd(-3), "-3");
}

TEST(TraducoesSenior, TipoDoAvisoPrevioPelaPrimeiraRegraQueValer) {
    struct Caso {
        int dias;
        TAvPResc aviso;
        bool dispensa, novoEmprego;
        const char *esperado;
    } casos[] = {
        {30, TAvPResc::aprIndenizado, false, false, "1"}, // 30 days worked win over the indemnified notice
        {29, TAvPResc::aprIndenizado, true, true, "2"},   {10, TAvPResc::aprTrabalhado, true, true, "3"},
        {10, TAvPResc::aprTrabalhado, false, true, "4"},  {10, TAvPResc::aprDescontado, false, false, "5"},
        {10, TAvPResc::aprTrabalhado, false, false, "6"}, {0, TAvPResc::aprDispensado, false, false, "6"},
        {0, TAvPResc::aprSem_Data, false, false, "6"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Exp::GetTipoAvisoPrevio(c.dias, c.aviso, c.dispensa, c.novoEmprego), c.esperado) << c.dias;
}

TEST(TraducoesSenior, CausaDaDemissao) {
    struct Caso {
        int mov, saque, esocial, rais;
        TIniPResc ini;
        const char *esperado;
    } casos[] = {
        {0, 0, 6, 0, TIniPResc::iprEmpresa, "12"},   {0, 0, 7, 20, TIniPResc::iprEmpresa, "3"},
        {0, 4, 2, 0, TIniPResc::iprEmpresa, "2"}, // the eSocial reason is tested before the withdrawal code
        {0, 4, 7, 0, TIniPResc::iprEmpresa, "11"},   {0, 105, 7, 0, TIniPResc::iprEmpresa, "12"},
        {0, 400, 7, 0, TIniPResc::iprEmpresa, "12"}, {0, 300, 7, 0, TIniPResc::iprEmpresa, "15"},
        {0, 0, 10, 0, TIniPResc::iprEmpresa, "8"},   {0, 0, 7, 75, TIniPResc::iprEmpresa, "23"},
        {0, 0, 7, 99, TIniPResc::iprEmpresa, ""},    {1, 0, 99, 0, TIniPResc::iprEmpresa, "7"},
        {1, 0, 13, 0, TIniPResc::iprEmpresa, "24"},  {1, 0, 13, 0, TIniPResc::iprColaborador, "25"},
        {1, 0, 13, 0, TIniPResc::iprAcordo, "6"},    {2, 0, 1, 0, TIniPResc::iprEmpresa, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Exp::GetCausaDemissao(c.mov, c.saque, c.esocial, c.rais, c.ini), c.esperado)
            << c.mov << " " << c.saque << " " << c.esocial << " " << c.rais;
}

TEST(TraducoesSenior, MotivoDaAlteracaoSemAcentosNemCaixa) {
    EXPECT_EQ(Exp::GetCodMotivoAlt("mudança de função"), "4");
    EXPECT_EQ(Exp::GetCodMotivoAlt("Admissão"), "1");
    EXPECT_EQ(Exp::GetCodMotivoAlt("TRANNSFERENCIA DE EMPRESA"), "8"); // compared as the table writes it
    EXPECT_EQ(Exp::GetCodMotivoAlt("TRANSFERENCIA DE EMPRESA"), "");
    EXPECT_EQ(Exp::GetCodMotivoAlt("MUDANCA DE TURNO"), "14");
}

TEST(TraducoesSenior, CodigosCompostos) {
    EXPECT_EQ(Exp::GetTrocaFuncao(3, 25), "3.25");
    EXPECT_EQ(Exp::GetTrocaFuncao(3, 0), "");
    EXPECT_EQ(Exp::GetTrocaCCusto(1, 2), "1.2");
    EXPECT_EQ(Exp::GetTrocaCCusto(7, 0), "");
    EXPECT_EQ(Exp::GetTrocaPlanoFuncao(9), 1);
    EXPECT_EQ(Exp::GetTrocaTabelaEvento(), 1);
    EXPECT_EQ(Exp::GetTrocaEvento(117), "117");
}

TEST(BairrosSenior, NumeroDoBairroNaCidade) {
    ExpComBairros e;
    EXPECT_EQ(e.QuantidadeBairros(), 401);
    EXPECT_EQ(e.GetTrocaBairro(2304400, "centro"), 2);
    EXPECT_EQ(e.GetTrocaBairro(2403251, "CENTRO"), 1);
    EXPECT_EQ(e.GetTrocaBairro(3550308, "TAMBORE"), 51);
    EXPECT_EQ(e.GetTrocaBairro(3550308, "CENTRO"), 31);
    EXPECT_EQ(e.GetTrocaBairro(3304557, "Realengo"), 8);
    EXPECT_EQ(e.GetTrocaBairro(4314902, "PETROPOLIS"), 20);
    EXPECT_EQ(e.GetTrocaBairro(1721000, "Taquaruçu"), 1); // a name written with its accent in the table
    EXPECT_EQ(e.GetTrocaBairro(9999999, "CENTRO"), 0);
    EXPECT_EQ(e.GetTrocaBairro(2304400, "PINHEIROS"), 0);
    e.Recarrega();
    EXPECT_EQ(e.QuantidadeBairros(), 401);
}

TEST(ClausulaSenior, SelecaoDeEmpresasEColaboradores) {
    TComponent dono;
    auto *exp = new TModeloExpOutSisSenior(&dono);
    auto *emp = new TEdit_Codigo_Search_JOV(&dono);
    auto *col = new TEdit_ColCon(&dono);
    auto *aut = new TEdit_ColCon(&dono);
    exp->FedCodEmp = emp;
    exp->FedCodCol = col;
    exp->FedCodAut = aut;
    EXPECT_EQ(exp->GetWhereEmpFun("E", "", "where (1=1)", ""), " where (1=1)");
    EXPECT_EQ(exp->GetWhereEmpFun("E", "C", "", ""), " ");
    col->SetNenhum(true);
    EXPECT_EQ(exp->GetWhereEmpFun("E", "X", "", ""), " where (X = -1)");
    col->SetNenhum(false);
    emp->SetSelecao({1, 10001});
    col->SetSelecao({4});
    EXPECT_EQ(exp->GetWhereEmpFun("A.BDCODEMP", "A.BDCODCOL", "where (1=1)", ""),
              " where (A.BDCODEMP in (1,10001)) and (A.BDCODCOL in (4))");
    // The self-employed column takes the place of the employee selection.
    aut->SetSelecao({7});
    EXPECT_EQ(exp->GetWhereEmpFun("BDCODEMP", "BDCODCOL", "", "BDCODTER"),
              " where (BDCODEMP in (1,10001)) and (BDCODTER in (7))");
}

TEST(FormatosSenior, DatasValoresEReferencias) {
    EXPECT_EQ(Exp::GetDataFormatada(TDateTime::EncodeDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(Exp::GetDataFormatada(TDateTime()), "");
    // "0.00": two decimals, rounded, no thousands separator, the decimal separator of the settings.
    EXPECT_EQ(Exp::GetValorFormatado(4061.75), "4061,75");
    EXPECT_EQ(Exp::GetValorFormatado(220), "220,00");
    EXPECT_EQ(Exp::GetValorFormatado(0.125), "0,13");
    // A stored amount of half a cent more rounds up in the amount itself: as a double 1.005 is
    // 1.00499..., which a floating-point rounding would write as "1,00".
    EXPECT_EQ(Exp::GetValorFormatado(Currency::FromRaw(10050)), "1,01");
    EXPECT_EQ(Exp::GetValorFormatado(Currency::FromRaw(26750)), "2,68");
    EXPECT_EQ(Exp::GetValorFormatado(Currency::FromRaw(-10050)), "-1,01");
    EXPECT_EQ(Exp::GetValorFormatado(Currency::FromRaw(10049)), "1,00");
    EXPECT_EQ(Exp::GetReferenciaFormatada(0), "");
    EXPECT_EQ(Exp::GetReferenciaFormatada(202603), "03/2026");
}

TEST(ProcessosSenior, AsVinteEQuatroEtapasNaOrdem) {
    TModeloExpOutSisSenior e(nullptr);
    ASSERT_EQ(e.QuantidadeProcessos(), 24);
    EXPECT_EQ(e.CaptionProcesso(0), "Relação de empresas");
    EXPECT_EQ(e.CaptionProcesso(4), "1012 - Cadastro de Colaborador");
    EXPECT_EQ(e.CaptionProcesso(13), "1031 - Cadastro de Dependente");
    EXPECT_EQ(e.CaptionProcesso(14), "1039 - Definição de Cálculo"); // before the vacation files
    EXPECT_EQ(e.CaptionProcesso(15), "1032 - Período de Férias");
    EXPECT_EQ(e.CaptionProcesso(23), "1042 - Pagamentos de Pensão Judicial");
}

} // namespace
} // namespace folha::test
