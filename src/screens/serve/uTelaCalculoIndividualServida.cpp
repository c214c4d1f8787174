// The individual calculation screen of the normal payroll served to a browser: the form model
// TfrCalculoIndividualFolhaNormal opened on one company, employee and month, its commands forwarded by
// control id and event, its controls and grid shown as the snapshot. The session holds one month: the
// edits and the navigation that would take the form to another employee are refused, and when the form
// empties itself (stored, deleted, abandoned) the month is opened again. The store runs in the form's
// one transaction; the host's progress and cancel reach it before the commit.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"
#include "screens/kit/uTelaServida.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

namespace folha {
namespace {

constexpr const char *Classe = "TfrCalculoIndividualFolhaNormal";

int Parametro(const TParametrosTela &p, const std::string &nome, int padrao) {
    auto it = p.find(nome);
    if (it == p.end() || it->second.empty())
        return padrao;
    char *fim = nullptr;
    const long v = std::strtol(it->second.c_str(), &fim, 10);
    if (*fim || v <= 0 || v > 99999999)
        throw ETelaRecusa("O parâmetro " + nome + " deve ser um número inteiro positivo.", false);
    return int(v);
}

std::string Mes(int ref) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%04d", ref % 100, ref / 100);
    return s;
}

constexpr const char *AbrirDeNovo = "spAbrirDeNovo";

//! The output of the command under way, for the store's transaction, while the command runs.
struct ContextoSaida {
    ContextoSaida(ISaidaTela *&prAtual, ISaidaTela &prSaida) : atual(prAtual) { atual = &prSaida; }
    ~ContextoSaida() { atual = nullptr; }
    ISaidaTela *&atual;
};

//! The store was cancelled by the clerk inside its transaction.
class EGravacaoCancelada : public std::runtime_error {
public:
    EGravacaoCancelada() : std::runtime_error("Gravação cancelada: nada foi gravado.") {}
};

//! Keeps the texts of the messages a scope shows, passing them on to the dialogs it wraps.
class TDialogosAnotados : public IDialogs {
public:
    explicit TDialogosAnotados(IDialogs &prDestino) : destino_(prDestino) {}
    void ShowMessage(const std::string &t) override {
        Anota(t);
        destino_.ShowMessage(t);
    }
    void ShowWarning(const std::string &t) override {
        Anota(t);
        destino_.ShowWarning(t);
    }
    void ShowError(const std::string &t) override {
        Anota(t);
        destino_.ShowError(t);
    }
    bool Confirm(const std::string &t) override { return destino_.Confirm(t); }
    void ShowInconsistencias(const TInconsistencias_JOV &l, const std::string &t) override {
        destino_.ShowInconsistencias(l, t);
    }
    int Pergunta(const std::string &t, TTipoMensagem k, const std::vector<TBotaoDialogo> &b) override {
        Anota(t);
        return destino_.Pergunta(t, k, b);
    }
    bool Autoriza(const std::string &t, const std::string &d) override { return destino_.Autoriza(t, d); }
    std::string Textos;

private:
    void Anota(const std::string &t) { Textos += (Textos.empty() ? "" : " ") + RenderMessageText(t); }
    IDialogs &destino_;
};

std::string Junta(const std::vector<std::string> &prItens, const char *prSeparador) {
    std::string s;
    for (const std::string &i : prItens)
        s += (s.empty() ? "" : prSeparador) + i;
    return s;
}

class TTelaCalculoIndividualServida : public ITelaServida {
public:
    explicit TTelaCalculoIndividualServida(const TParametrosTela &p)
        : empresa_(Parametro(p, "empresa", 1)), colaborador_(Parametro(p, "colaborador", 0)),
          referencia_(Parametro(p, "referencia", 0)) {
        if (!colaborador_ || !referencia_ || referencia_ % 100 < 1 || referencia_ % 100 > 12)
            throw ETelaRecusa("Informe o colaborador e a referência (AAAAMM) do cálculo.", false);
        nome_ = NomeDoColaborador();
        std::unique_ptr<TfrPadraoCalc_Individual> tela = CriaTelaCalculo(Classe, nullptr);
        tela_.reset(dynamic_cast<TfrCalculoIndividualFolhaNormal *>(tela.release()));
        if (!tela_)
            throw std::logic_error(std::string(Classe) + " não registrada");
        tela_->AntesDeConfirmarGravacao = [this] { Espera(); };
        Abre();
    }

    ~TTelaCalculoIndividualServida() override = default;

    TVisaoTela Visao() const override {
        const TTelaVisao f = tela_->Visao();
        TVisaoTela v;
        v.classe = f.classe;
        v.titulo = f.titulo;
        v.status = f.status;
        v.foco = f.foco;
        v.habilitada = f.habilitada && somenteLeitura_.empty();
        v.inconsistencias = f.inconsistencias;
        for (const TControleVisao &c : f.controles) {
            TVisaoControle &d = v.controles[c.id];
            d.tipo = c.tipo;
            d.props["texto"] = c.texto;
            d.props["habilitado"] = c.habilitado && somenteLeitura_.empty() ? "1" : "0";
            d.props["visivel"] = c.visivel ? "1" : "0";
            if (!c.dica.empty())
                d.props["dica"] = c.dica;
            if (!c.descricao.empty())
                d.props["descricao"] = c.descricao;
            if (!c.estilo.empty())
                d.props["estilo"] = Junta(c.estilo, " ");
            if (!c.itens.empty())
                d.props["itens"] = Junta(c.itens, "\n");
            if (!c.nomes.empty())
                d.props["nomes"] = Junta(c.nomes, "\n");
            if (c.atual >= 0)
                d.props["atual"] = std::to_string(c.atual);
        }
        v.controles["sgVerbas"] = {"grade", {}, f.grade};
        for (const auto &[id, lista] : f.listas)
            v.controles[id] = {"grade", {}, lista};
        v.controles["lbColaborador"] = {
            "rotulo", {{"texto", "Colaborador: " + std::to_string(colaborador_) + " - " + nome_}}, {}};
        v.controles["lbReferencia"] = {"rotulo", {{"texto", tela_->lbReferencia.Caption + " " + Mes(referencia_)}}, {}};
        // Opening the month again asks what the opening could not (the eSocial closure, its authorisation).
        v.controles[AbrirDeNovo] = {
            "botao", {{"texto", "Abrir de novo"}, {"habilitado", somenteLeitura_.empty() ? "1" : "0"}}, {}};
        if (!somenteLeitura_.empty())
            v.controles["lbAviso"] = {"rotulo", {{"texto", somenteLeitura_}, {"estilo", "desconto"}}, {}};
        return v;
    }

    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args,
                 ISaidaTela &saida) override {
        if (controle == AbrirDeNovo) {
            if (evento != "clicar")
                throw ETelaRecusa("Evento desconhecido: " + controle + "." + evento + ".", true);
            ContextoSaida contexto{saida_, saida};
            if (!somenteLeitura_.empty())
                DlgWarOk(somenteLeitura_);
            else if (!tela_->sgVerbas->AlterouCalculo() || tela_->ExitCalculo())
                Reabre();
            return;
        }
        const std::string alvo = controle == "tela" ? "form" : controle;
        if (controle == "form" || !tela_->TemControle(alvo))
            throw ETelaRecusa("Controle desconhecido: " + controle + ".", true);
        // The keys of the company and employee edits only open their tables' screens (F4, F9).
        if (DeOutroMes(alvo) && !(evento == "tecla" && (alvo == "edCODEMP" || alvo == "edCODCOL")))
            throw ETelaRecusa("Esta tela mostra o cálculo do colaborador " + std::to_string(colaborador_) + " em " +
                                  Mes(referencia_) + ": abra outra tela para outro colaborador ou competência.",
                              false);
        ConfereArgumentos(args);
        if (!tela_->TemEvento(alvo, evento))
            throw ETelaRecusa("Evento desconhecido: " + controle + "." + evento + ".", true);
        ContextoSaida contexto{saida_, saida};
        if (!somenteLeitura_.empty() && Altera(alvo, evento)) {
            DlgWarOk(somenteLeitura_);
            return;
        }
        const bool tinhaCalculo = !tela_->lbStatusLabel.Caption.empty();
        try {
            Roteia(alvo, evento, args);
        } catch (const EGravacaoCancelada &e) {
            // The rows written in the undone transaction are gone: the calculation on screen is made
            // again from its rows, so that a later store writes all of them. It is the same calculation:
            // what it tells was told already.
            DlgInfOk(e.what());
            TContextoHost quieto = ContextoHost();
            TRecordingDialogs ninguem;
            quieto.Dialogos = &ninguem;
            ContextoHostGuard guarda(quieto);
            tela_->Recalcula();
            return;
        }
        if (tinhaCalculo && tela_->lbStatusLabel.Caption.empty() && !tela_->FFechou)
            Reabre();
    }

    //! The companies and the company's employees for what the clerk types in the edits; another one
    //! chosen opens its own screen (the page's), as this one holds one month.
    std::vector<TLinhaBusca> Busca(const std::string &controle, const std::string &texto) override {
        if (controle == tela_->edCODEMP.Name)
            return tela_->edCODEMP.Busca(texto);
        if (controle == tela_->edCODCOL.Name)
            return tela_->edCODCOL.Busca(texto);
        return ITelaServida::Busca(controle, texto);
    }

    std::string ChaveEdicao() const override {
        return std::to_string(empresa_) + "/" + std::to_string(colaborador_) + "/" + std::to_string(referencia_) + "/" +
               Classe;
    }

    void SomenteLeitura(const std::string &motivo) override {
        somenteLeitura_ = motivo;
        tela_->LiberaArrendamento();
        tela_->sgVerbas->SetPodeCalcular(false);
        tela_->spOK.Enabled = tela_->spExcluir.Enabled = tela_->spRecalcularFolha.Enabled = false;
    }

    void Abandona() override {
        if (tela_->sgVerbas->AlterouCalculo()) {
            tela_->RollbackCalculo();
            tela_->sgVerbas->SetAlterouCalculo(false);
        }
        tela_->FormClose();
    }

private:
    //! The month typed into the form as a clerk types it; a month the form refuses (with nothing on
    //! screen and nobody else holding it) refuses the screen with the form's messages.
    void Abre() {
        TContextoHost contexto = ContextoHost();
        TDialogosAnotados anotados(Dialogs());
        contexto.Dialogos = &anotados;
        {
            ContextoHostGuard guarda(contexto);
            auto digita = [this](const char *campo, const std::string &texto) {
                tela_->Executa(campo, "entrar");
                tela_->Executa(campo, "alterar", {{"texto", Variant(texto)}});
                tela_->Executa(campo, "sair");
            };
            digita("edCODEMP", std::to_string(empresa_));
            digita("edCODCOL", std::to_string(colaborador_));
            digita("edREFFN", Mes(referencia_));
        }
        if (tela_->lbStatusLabel.Caption.empty() && tela_->ArrendadoPor().empty())
            throw EDadosInvalidos(anotados.Textos.empty()
                                      ? "O cálculo de " + Mes(referencia_) + " deste colaborador não pode ser aberto."
                                      : anotados.Textos);
    }

    //! The month opened again after the form emptied itself.
    void Reabre() {
        tela_->FTeclouEsc = false;
        tela_->Executa("edREFFN", "entrar");
        tela_->Executa("edREFFN", "sair");
    }

    void Roteia(const std::string &alvo, const std::string &evento, const TArgsTela &args) {
        if (alvo == "sgVerbas" && evento == "editor") {
            if (!tela_->sgVerbas->EstaEditando())
                throw ETelaRecusa("Nenhuma célula em edição.", false);
            if (args.count("texto"))
                tela_->Executa("sgVerbas", "editor", {{"texto", args.at("texto")}});
            if (args.count("tecla")) {
                TArgsTela tecla{{"tecla", args.at("tecla")}};
                if (args.count("shift"))
                    tecla["shift"] = args.at("shift");
                tela_->Executa("sgVerbas", "tecla", tecla);
            }
            return;
        }
        if (alvo == "sgVerbas" && evento == "menu" && args.count("item")) {
            const std::string item = ArgTexto(args, "item");
            if (!tela_->sgVerbas->MenuPopup().Item(item))
                throw ETelaRecusa("Item de menu desconhecido: " + item + ".", true);
            TArgsTela popup = args;
            popup.erase("item");
            tela_->Executa("sgVerbas", "menu", popup);
            Recusavel([&] { tela_->Executa("sgVerbas", "menu", args); });
            return;
        }
        if (alvo == "pgcBase") {
            Recusavel([&] { tela_->Executa(alvo, evento, args); });
            return;
        }
        tela_->Executa(alvo, evento, args);
    }

    //! A refusal of the form before it changed anything is the host's 422.
    template <class F> static void Recusavel(F &&prComando) {
        try {
            prComando();
        } catch (const EDadosInvalidos &e) {
            throw ETelaRecusa(e.what(), false);
        }
    }

    //! The edits and browsing buttons that would take the form to another employee or month.
    static bool DeOutroMes(const std::string &alvo) {
        static const std::set<std::string> c{"edCODEMP",           "edCODCOL",           "edREFFN",
                                             "spPrimeiroRegistro", "spRegistroAnterior", "spProximoRegistro",
                                             "spUltimoRegistro",   "spConsulta"};
        return c.count(alvo) > 0;
    }

    //! Whether the command may change the calculation (refused on a read-only screen).
    static bool Altera(const std::string &alvo, const std::string &evento) {
        if (alvo == "sgVerbas")
            return evento == "tecla" || evento == "editor" || evento == "menu";
        return alvo == "spOK" || alvo == "spExcluir" || alvo == "spRecalcularFolha" || alvo == "form" ||
               alvo == "spPlanilhaLancamento";
    }

    //! The arguments' kinds, checked before the form sees them: nothing runs on a malformed command.
    void ConfereArgumentos(const TArgsTela &args) const {
        for (const char *n : {"tecla", "shift", "linha", "coluna", "indice"})
            if (args.count(n))
                ArgInteiro(args, n);
        for (const char *n : {"texto", "item", "aba"})
            if (args.count(n))
                ArgTexto(args, n);
        if (args.count("linha") || args.count("coluna")) {
            const int l = ArgInteiro(args, "linha"), c = ArgInteiro(args, "coluna");
            if (l < 1 || l >= tela_->sgVerbas->RowCount() || c < 0 || c >= tela_->sgVerbas->ColCount())
                throw ETelaRecusa(
                    "Célula fora da grade: linha " + std::to_string(l) + ", coluna " + std::to_string(c) + ".", false);
        }
    }

    std::string NomeDoColaborador() {
        TQueryResult r = ConexaoAtual()->Query(
            "select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {empresa_, colaborador_});
        if (r.rows.empty())
            throw ETelaRecusa("Colaborador " + std::to_string(colaborador_) + " não cadastrado na empresa " +
                                  std::to_string(empresa_) + ".",
                              false);
        return r.rows[0][0].AsString();
    }

    //! Inside the store's transaction, before its commit: the progress, a pause for the tests that cancel
    //! or kill a store under way (FOLHA_PAUSA_GRAVACAO_MS), and the clerk's cancel, which undoes it.
    void Espera() {
        if (!saida_)
            return;
        const char *v = std::getenv("FOLHA_PAUSA_GRAVACAO_MS");
        const int ms = v ? std::atoi(v) : 0;
        saida_->Progresso("Gravando o cálculo", 0, ms > 0 ? ms : 1);
        for (int feito = 0; feito < ms && !saida_->Cancelado(); feito += 20) {
            saida_->Progresso("Gravando o cálculo", feito, ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (saida_->Cancelado())
            throw EGravacaoCancelada();
    }

    int empresa_, colaborador_, referencia_;
    std::string nome_, somenteLeitura_;
    std::unique_ptr<TfrCalculoIndividualFolhaNormal> tela_;
    ISaidaTela *saida_ = nullptr;
};

const RegistraTelaServida registro{
    {Classe, "calculo-individual", "Cálculo individual - folha normal",
     [](const TParametrosTela &p) { return std::make_unique<TTelaCalculoIndividualServida>(p); }}};

} // namespace
} // namespace folha
