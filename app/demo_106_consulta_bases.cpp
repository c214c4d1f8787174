// Demo section: "Consulta de bases" opened from the individual calculation screen of 01/2026 as the
// clerk opens it: Luciana (5.400,00: the simplified discount beats her INSS, and the 2026 reduction
// lowers her tax) and Carlos, whose other employment of the month takes the first INSS brackets; then
// the company's overflow and rounding lists.
#include "Command.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"
#include "screens/consultations/uArredondamentoDBMGR.h"
#include "screens/consultations/uCalculadoraVerbas.h"
#include "screens/consultations/uConsultaBasesPadrao.h"
#include "screens/consultations/uEstouroDBMGR.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_consulta_bases {

//! Keeps the screens that the individual screen opens: the consultation is made from their objects.
class Carregador : public ICarregadorForms {
public:
    TListaObj Objetos;
    std::string Classe;
    void CarregaForm(const std::string &prClasse, TComponent *, const TListaObj &prObjetos) override {
        Classe = prClasse;
        Objetos = prObjetos;
    }
};

class Silencio : public TStderrDialogs {
public:
    void ShowMessage(const std::string &) override {}
    void ShowWarning(const std::string &) override {}
    bool Confirm(const std::string &) override { return true; }
    int Pergunta(const std::string &, TTipoMensagem, const std::vector<TBotaoDialogo> &) override { return mrYes; }
    void ShowInconsistencias(const TInconsistencias_JOV &, const std::string &) override {}
};

void Lista(const TfrConsultaBasesPadrao &c, const std::string &prLista, const std::string &prTitulo) {
    std::cout << "  " << prTitulo << ":\n";
    for (const TItemListView &it : c.ListViews.at(prLista).Items) {
        std::string l;
        for (size_t i = 1; i < it.SubItems.size(); ++i)
            l += (i > 1 ? " | " : "") + Trim(it.SubItems[i]);
        std::cout << "    " << l << "\n";
    }
}

void Colaborador(int prCol, const char *prPainel, Carregador &prCarregador) {
    auto tela = TfrPadraoCalc_Individual::Create<TfrCalculoIndividualFolhaNormal>(nullptr);
    for (auto [c, v] : {std::pair{"edCODEMP", std::string("1")}, std::pair{"edCODCOL", std::to_string(prCol)},
                        std::pair{"edREFFN", std::string("01/2026")}}) {
        tela->Executa(c, "entrar");
        tela->Executa(c, "alterar", {{"texto", Variant(v)}});
        tela->Executa(c, "sair");
    }
    tela->Executa(prPainel, "clicar");
    TfrConsultaBasesPadrao c(tela.get());
    c.SetListaObj(prCarregador.Objetos);
    std::cout << "  Colaborador " << prCol << " (" << c.Caption << ", aberta por " << prPainel
              << "; a tela de cálculo fica " << (tela->Habilitado ? "habilitada" : "desabilitada") << "):\n";
    Lista(c, "lvINSS", "INSS");
    Lista(c, "lvIRRF", "IRRF");
    Lista(c, "lvIrrfDetalhado", "IRRF detalhado - folha normal");
    Lista(c, "lvINSSDetNormal", "INSS detalhado");
    for (const std::string &f : c.pnRodapeINSSDetNormal)
        std::cout << "      " << f << "\n";
    if (!c.lbInfoINSSDetNormal.empty())
        std::cout << "      " << StringReplace(c.lbInfoINSSDetNormal, "\n", "; ") << "\n";
    c.FormClose();
    if (prCol == 8) {
        // F8 on the grid: the calculator, every row ticked, then the INSS classification unticked.
        TfrCalculadoraVerbas calc(tela.get());
        calc.SetListaObj({static_cast<TComponent *>(tela.get()), &tela->sgVerbas->GetListaVerbasGrid()});
        std::cout << "  Calculadora para verbas: proventos " << calc.pnProventos << ", descontos " << calc.pnDescontos
                  << "\n";
        if (TNoArvore<TNodeVerba> *inss = calc.GetNodo4("9.010.0.0", false)) {
            inss->Checked = false;
            calc.ctvDescontosCheckClick(*inss);
            std::cout << "  Sem a classificação " << inss->Text << ": proventos " << calc.pnProventos << ", descontos "
                      << calc.pnDescontos << "\n";
        }
        calc.FormClose();
    }
}

void ShowConsulta() {
    Silencio dialogos;
    Carregador carregador;
    TContextoHost contexto;
    contexto.Dialogos = &dialogos;
    contexto.Carregador = &carregador;
    contexto.NomeUsuario = "Administrador";
    contexto.CodUsuario = 1;
    contexto.Referencia = 202601;
    ContextoHostGuard guarda(contexto);
    TConexao &con = *ConexaoAtual();
    Colaborador(8, "pnDescIR", carregador);
    // Carlos's other employment of January (another employer's 3.000,00), for this section only.
    con.Execute("update or insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, "
                "BDBASEINSS, BDVALORINSS) values (1, 2, 202601, 0, '98.765.432/0001-10', 3000.00, 255.64)");
    try {
        Colaborador(2, "pnDescINSS", carregador);
    } catch (...) {
        con.Execute("delete from QRHF_EMP_TCOLCON_MVINC where BDCODEMP = 1 and BDCODCOL = 2 and BDREFMV = 202601 and "
                    "BDCNPJRESP = '98.765.432/0001-10'");
        throw;
    }
    con.Execute("delete from QRHF_EMP_TCOLCON_MVINC where BDCODEMP = 1 and BDCODCOL = 2 and BDREFMV = 202601 and "
                "BDCNPJRESP = '98.765.432/0001-10'");
    std::unique_ptr<TEstouroMGR> e(TEstouroMGR::CreateMgr(nullptr));
    e->Selec_Consulta("BDCODEMP = 1", "", 0, TTipoCalculoRH::tcalcFolhaNormal);
    std::cout << "  Estouros da empresa 1 ("
              << TEstouroMGR::GetSqlConsulta("BDCODEMP = 1", "", 0, TTipoCalculoRH::tcalcFolhaNormal) << "):\n";
    if (e->Eof())
        std::cout << "    nenhum\n";
    // A net below zero is paid as the overflow item and carried to the next month, which discounts it.
    const auto mes = [](int ref) {
        char s[16];
        std::snprintf(s, sizeof s, "%02d/%04d", ref % 100, ref / 100);
        return std::string(s);
    };
    for (; !e->Eof(); e->Next()) {
        const int ref = e->FN("BDREFEST").AsInteger();
        std::cout << "    colaborador " << e->FN("BDCODCOL").AsInteger() << ", " << mes(ref) << ": "
                  << e->FN("BDVALEST").AsCurrency().ToString(2)
                  << (e->FN("BDTIPO").AsInteger() == 0 ? " levado a " + mes(ref % 100 == 12 ? ref + 89 : ref + 1)
                                                       : std::string(" descontado do mês anterior"))
                  << "\n";
    }
    std::unique_ptr<TArredondamentoMGR> a(TArredondamentoMGR::CreateMgr(nullptr));
    a->Selec_Consulta("BDCODEMP = 1", "", 0, TTipoCalculoRH::tcalcFolhaNormal);
    std::cout << "  Arredondamentos da empresa 1:\n";
    if (a->Eof())
        std::cout << "    nenhum\n";
    for (; !a->Eof(); a->Next())
        std::cout << "    colaborador " << a->FN("BDCODCOL").AsInteger() << ", " << a->FN("BDREFARRE").AsInteger()
                  << ": " << a->FN("BDVALARRE").AsCurrency().ToString(2) << "\n";
}

RegisterDemoSection section{106, "Consulta de bases", ShowConsulta};

} // namespace demo_consulta_bases
} // namespace folha::app
