// Demo section: the individual calculation screen of the normal payroll as a clerk drives it, in
// process, for Juliana's 01/2026: calculated, her salary typed in and frozen, recalculated, stored.
// The demo's screens data come first: the administrator's password (from the setting), 12/2025 closed
// in eSocial and 11/2025 locked for entries.
#include "Command.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"

#include <algorithm>
#include <iostream>

namespace folha::app {
namespace demo_tela_calculo {

//! Answers the freeze question Yes and prints every message as the screen shows it.
class DialogosDaDemo : public TStderrDialogs {
public:
    void ShowMessage(const std::string &t) override { std::cout << "  [mensagem] " << RenderMessageText(t) << "\n"; }
    void ShowWarning(const std::string &t) override { std::cout << "  [aviso] " << RenderMessageText(t) << "\n"; }
    bool Confirm(const std::string &t) override {
        std::cout << "  [pergunta] " << RenderMessageText(t) << " -> Sim\n";
        return true;
    }
    int Pergunta(const std::string &t, TTipoMensagem, const std::vector<TBotaoDialogo> &) override {
        std::cout << "  [pergunta] " << RenderMessageText(t) << " -> Sim\n";
        return mrYes;
    }
    void ShowInconsistencias(const TInconsistencias_JOV &, const std::string &) override {}
};

//! Prints the screens the form asks to open (outside this program they are the host's).
class CarregadorDaDemo : public ICarregadorForms {
public:
    void CarregaForm(const std::string &prClasse, TComponent *, const TListaObj &) override {
        std::cout << "  [abrir] " << prClasse << "\n";
    }
};

//! The lookup edits and the detail view: what the clerk types in the employee edit is listed, F9 opens
//! the employees' list, and a stored month's detail lines follow their items (Ctrl+T).
void EditsEDetalhe(TfrCalculoIndividualFolhaNormal &t, int prColaborador) {
    std::cout << "  Colaborador digitado \"Jul\":";
    for (const TLinhaBusca &l : t.edCODCOL.Busca("Jul"))
        std::cout << " " << l.codigo.AsString() << " - " << l.descricao << ";";
    std::cout << "\n  F9 no colaborador:\n";
    t.Executa("edCODCOL", "tecla", {{"tecla", Variant(120)}});
    t.Executa("edCODCOL", "alterar", {{"texto", Variant(std::to_string(prColaborador))}});
    t.Executa("edREFFN", "sair");
    const int antes = t.sgVerbas->RowCount();
    t.Executa("sgVerbas", "tecla", {{"tecla", Variant(int('T'))}, {"shift", Variant(int(ssCtrl))}});
    std::cout << "  Colaborador " << prColaborador << ", " << t.lbStatusLabel.Caption << ": Ctrl+T "
              << (t.sgVerbas->StatusDetalhe()
                      ? "mostra " + std::to_string(t.sgVerbas->RowCount() - antes) + " linha(s) de detalhe:"
                      : std::string("sem linhas de detalhe gravadas"))
              << "\n";
    const TStringGrid_Calculo &g = *t.sgVerbas;
    for (int r = 1; r < g.RowCount(); ++r)
        if (g.fGetEhDetalhe(r))
            std::cout << "  sob a verba " << g.fGetCodVerba(r) << ": \"" << Trim(g.Cells(2, r)) << "\" ("
                      << g.fGetObjVerba(r)->FDescVerba << ") "
                      << Trim(g.Cells(g.ColunaProvento(), r) + g.Cells(g.ColunaDesconto(), r)) << "\n";
}

void PreparaDadosDasTelas() {
    TConexao &c = *ConexaoAtual();
    c.StartTransaction();
    c.Execute("update or insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF, BDANUAL) values (1, 202512, 'FALSE')");
    c.Execute("update or insert into QRH_BLOQUEIOS_LANCAMENTOS (BDCODBLOQ, BDCODEMP, BDDATAINI, BDDATAFIM, BDMOTIVO) "
              "values (1, 1, '2025-11-01', '2025-11-30', 'Folha de 11/2025 encerrada')");
    // Employee 8's payroll loan names its contract.
    c.Execute("update QRH_EMP_TPARCELAMENTOS set BDCONTRATOPAR = '2026-000123' where BDCODEMP = 1 and BDCODCOL = 8 "
              "and BDCODVER = 40 and BDCONTRATOPAR is null");
    // The password of the setting, when it is not the one stored.
    const TQueryResult r = c.Query("select BDSENHA from QRH_USUARIOS where BDCODUSU = 1");
    if (!r.rows.empty() && !ConfereHashSenha(SenhaDemonstracao(), r.rows[0][0].AsString()))
        TUsuarioMGR::DefineSenha(1, SenhaDemonstracao());
    c.Commit();
}

void Grade(TfrPadraoCalc_Individual &t) {
    const TGradeVisao v = t.sgVerbas->Visao();
    for (const TLinhaVisao &l : v.linhas) {
        std::string linha = "  " + Coluna(l.chave, 7);
        std::vector<std::string> estilos;
        for (size_t i = 1; i < l.celulas.size(); ++i) {
            linha += " | " + Trim(l.celulas[i].texto);
            for (const std::string &e : l.celulas[i].estilo)
                if (e != "direita" && std::find(estilos.begin(), estilos.end(), e) == estilos.end())
                    estilos.push_back(e);
        }
        std::string tokens;
        for (const std::string &e : estilos)
            tokens += (tokens.empty() ? "" : " ") + e;
        std::cout << linha << "   [" << tokens << "]\n";
    }
    std::cout << "  Totais: proventos " << t.pnProventos.Caption << ", descontos " << t.pnDescontos.Caption
              << ", líquido " << t.pnLiquido.Caption << " (" << t.pnLiquido.Cor << ")\n";
    std::cout << "  Bases: INSS " << t.pnBaseINSS.Caption << " / " << t.pnValorINSS.Caption << ", IRRF "
              << t.pnBaseIR.Caption << " / " << t.pnValorIR.Caption << "; débito " << t.pnValorDebito.Caption
              << ", crédito " << t.pnValorCredito.Caption << ", diferença " << t.pnValorDiferenca.Caption << "\n";
    std::cout << "  Status: " << (t.lbStatusLabel.Caption.empty() ? "(vazio)" : t.lbStatusLabel.Caption) << "\n";
}

void ShowTela() {
    PreparaDadosDasTelas();
    std::cout << "  Usuário de demonstração: admin, senha: " << SenhaDemonstracao()
              << " (configurável por FOLHA_SENHA_DEMO)\n"
              << "  12/2025 fechado no eSocial; lançamentos de 11/2025 bloqueados.\n";
    DialogosDaDemo dialogos;
    CarregadorDaDemo carregador;
    TContextoHost contexto;
    contexto.Dialogos = &dialogos;
    contexto.Carregador = &carregador;
    contexto.NomeUsuario = "Administrador";
    contexto.CodUsuario = 1;
    contexto.Referencia = 202601;
    ContextoHostGuard guarda(contexto);
    auto tela = TfrPadraoCalc_Individual::Create<TfrCalculoIndividualFolhaNormal>(nullptr);
    TfrCalculoIndividualFolhaNormal &t = *tela;
    t.Executa("edCODEMP", "alterar", {{"texto", Variant("1")}});
    t.Executa("edCODCOL", "alterar", {{"texto", Variant("4")}});
    t.Executa("edREFFN", "alterar", {{"texto", Variant("01/2026")}});
    t.Executa("edREFFN", "sair");
    if (t.lbStatusLabel.Caption == "Gravado") {
        // Stored by an earlier section: Ctrl+F5 calculates it anew.
        t.Executa("sgVerbas", "tecla", {{"tecla", Variant(teclas::VK_F5)}, {"shift", Variant(int(ssCtrl))}});
    }
    std::cout << "  " << t.Caption << ": colaborador 4, 01/2026 calculado\n";
    Grade(t);
    int salario = 0;
    for (int r = 1; r < t.sgVerbas->RowCount(); ++r)
        if (t.sgVerbas->fGetCodVerba(r) == 1)
            salario = r;
    std::cout << "  Salário congelado em 4.000,00 e recalculado (F5):\n";
    t.Executa("sgVerbas", "tecla",
              {{"tecla", Variant(teclas::VK_RETURN)}, {"linha", Variant(salario)}, {"coluna", Variant(5)}});
    t.Executa("sgVerbas", "editor", {{"texto", Variant("4.000,00")}});
    t.Executa("sgVerbas", "tecla", {{"tecla", Variant(teclas::VK_DOWN)}});
    // The current cell leaves the salary, whose frozen value then shows its own colour.
    t.Executa("sgVerbas", "entrar", {{"linha", Variant(t.sgVerbas->RowCount() - 1)}, {"coluna", Variant(1)}});
    Grade(t);
    t.Executa("sgVerbas", "tecla", {{"tecla", Variant(teclas::VK_NEXT)}});
    const TQueryResult r = ConexaoAtual()->Query(
        "select BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN = 202601");
    std::cout << "  PageDown: gravado, líquido " << (r.rows.empty() ? "-" : r.rows[0][0].AsCurrency().ToString(2))
              << "; a tela volta vazia (status "
              << (t.lbStatusLabel.Caption.empty() ? "vazio" : t.lbStatusLabel.Caption) << ")\n";
    t.Executa("edREFFN", "sair");
    std::cout << "  Recarregado: " << t.lbStatusLabel.Caption << ", líquido " << t.pnLiquido.Caption << "\n";
    // The demo's month is left as the payroll calculates it: the salary unfrozen and stored again.
    for (int r = 1; r < t.sgVerbas->RowCount(); ++r)
        if (t.sgVerbas->fGetCodVerba(r) == 1)
            salario = r;
    t.Executa("sgVerbas", "tecla",
              {{"tecla", Variant(teclas::VK_RETURN)}, {"linha", Variant(salario)}, {"coluna", Variant(5)}});
    t.Executa("sgVerbas", "tecla", {{"tecla", Variant(teclas::VK_NEXT)}});
    t.Executa("edREFFN", "sair");
    std::cout << "  Descongelado e gravado de novo: " << t.lbStatusLabel.Caption << ", líquido " << t.pnLiquido.Caption
              << "\n";
    EditsEDetalhe(t, 8);
    std::cout << "  (folha serve --json abre esta tela no navegador: calculo-individual.html)\n";
}

RegisterDemoSection section{98, "Tela de cálculo individual", ShowTela};

} // namespace demo_tela_calculo
} // namespace folha::app
