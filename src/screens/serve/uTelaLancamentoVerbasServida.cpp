// The registration of a pay item included for a company served to a browser: the item, its validity in
// six edits and its three formulas, checked as they are typed (the date rules keep the clerk in a
// refused edit and spOK disabled), saved by spOK in one transaction. The company is the session's.
#include "platform/jovcomp/uDialogs.h"
#include "screens/kit/uTelaServida.h"
#include "screens/launch/uLanc_Verbas_Sim.h"

#include <cctype>

namespace folha {
namespace {

constexpr const char *ClasseLancamento = "TfrLanc_Verbas_Sim_Empresa";

class TTelaLancamentoVerbasServida : public ITelaServida {
public:
    explicit TTelaLancamentoVerbasServida(const TParametrosTela &p) : tela_(nullptr) {
        auto it = p.find("empresa");
        const std::string emp = it == p.end() || it->second.empty() ? "1" : it->second;
        if (!Numerico(emp) || emp.size() > 9)
            throw ETelaRecusa("O parâmetro empresa deve ser um número inteiro positivo.", false);
        tela_.edCODEMP.Text = emp;
        tela_.Caption = "Verbas sim da empresa " + emp;
    }

    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = ClasseLancamento;
        v.titulo = tela_.Caption;
        v.foco = tela_.Foco;
        v.habilitada = tela_.Habilitado && somenteLeitura_.empty();
        v.status = status_;
        for (const TCampoTela *c : Campos()) {
            TVisaoControle &d = v.controles[c->Name];
            d.tipo = "campo";
            d.props = {{"texto", c->Text}, {"habilitado", c->Enabled ? "1" : "0"}, {"visivel", "1"}};
        }
        v.controles["edCODEMP"].props["habilitado"] = "0";
        v.controles["pnDescVer"] = {"painel", {{"texto", tela_.pnDescVer.Caption}}, {}};
        // The edit a refusal gave the focus back to, with the count of refusals: the page moves the focus
        // when the count changes.
        v.controles["focoPedido"] = {"foco", {{"controle", focoPedido_}, {"vez", std::to_string(pedidos_)}}, {}};
        for (const TBotaoTela *b : {&tela_.spOK, &tela_.spCopiar})
            v.controles[b->Name] = {"botao",
                                    {{"texto", b == &tela_.spOK ? "Gravar" : "Copiar"},
                                     {"dica", b->Hint},
                                     {"habilitado", b->Enabled && somenteLeitura_.empty() ? "1" : "0"},
                                     {"visivel", "1"}},
                                    {}};
        return v;
    }

    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args, ISaidaTela &) override {
        if (controle == "spOK" && evento == "clicar") {
            if (!somenteLeitura_.empty())
                return DlgWarOk(somenteLeitura_);
            // A page may click without leaving the edit it is in.
            tela_.Foco.clear();
            if (tela_.spOK.Enabled && tela_.spOKClick())
                status_ = "Gravado";
            return;
        }
        TCampoTela *c = Campo(controle);
        if (!c || c == &tela_.edCODEMP)
            throw ETelaRecusa("Controle desconhecido: " + controle + ".", true);
        if (evento == "entrar") {
            tela_.Foco = c->Name;
            if (c->OnEnter)
                c->OnEnter();
        } else if (evento == "alterar") {
            const std::string texto = ArgTexto(args, "texto");
            const bool formula =
                c == &tela_.edFormulaReferencia || c == &tela_.edFormulaValor || c == &tela_.edFORMULAREFAUXCOL;
            if (formula ? texto.size() > 2000 : texto.size() > 6 || !Numerico(Trim(texto)))
                throw ETelaRecusa("Valor inválido para " + controle + ".", false);
            c->SetText(texto);
            status_.clear();
        } else if (evento == "tecla" && c == &tela_.edCodVer) {
            // F4 and F9 open the pay items' registration and list, as the edit's own keys.
            int tecla = ArgInteiro(args, "tecla");
            tela_.edCodVer.KeyDown(tecla, ArgInteiro(args, "shift", 0));
        } else if (evento == "sair") {
            if (tela_.Foco == c->Name)
                tela_.Foco.clear();
            if (c->OnExit)
                c->OnExit();
            if (!tela_.Foco.empty()) {
                focoPedido_ = tela_.Foco;
                ++pedidos_;
            }
        } else
            throw ETelaRecusa("Evento desconhecido: " + controle + "." + evento + ".", true);
    }

    void SomenteLeitura(const std::string &motivo) override { somenteLeitura_ = motivo; }

    std::vector<TLinhaBusca> Busca(const std::string &controle, const std::string &texto) override {
        if (controle != tela_.edCodVer.Name)
            return ITelaServida::Busca(controle, texto);
        return tela_.edCodVer.Busca(texto);
    }

private:
    static bool Numerico(const std::string &t) {
        for (char ch : t)
            if (!std::isdigit(static_cast<unsigned char>(ch)))
                return false;
        return true;
    }
    std::vector<const TCampoTela *> Campos() const {
        return {&tela_.edCODEMP,       &tela_.edCodVer,          &tela_.edDiaInicial,
                &tela_.edMesInicial,   &tela_.edAnoInicial,      &tela_.edDiaFinal,
                &tela_.edMesFinal,     &tela_.edAnoFinal,        &tela_.edFormulaReferencia,
                &tela_.edFormulaValor, &tela_.edFORMULAREFAUXCOL};
    }
    TCampoTela *Campo(const std::string &id) {
        for (const TCampoTela *c : Campos())
            if (c->Name == id)
                return const_cast<TCampoTela *>(c);
        return nullptr;
    }

    TfrLanc_Verbas_Sim_Empresa tela_;
    std::string somenteLeitura_, status_, focoPedido_;
    int pedidos_ = 0;
};

const RegistraTelaServida registroLancamento{
    {ClasseLancamento, "lancamento-verbas", "Verbas sim da empresa",
     [](const TParametrosTela &p) { return std::make_unique<TTelaLancamentoVerbasServida>(p); }}};

} // namespace
} // namespace folha
