// "Consulta de bases" and "Calculadora para verbas" served as modal children of the individual
// calculation screen: the opener hands them its objects in process; they show their lists (the grid
// view in list mode) and trees, and the consultation offers its export as the download "BASES.txt".
#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uPadraoCalc_Individual.h"
#include "screens/consultations/uCalculadoraVerbas.h"
#include "screens/consultations/uConsultaBasesFolhaComp.h"
#include "screens/consultations/uConsultaBasesPadrao.h"
#include "screens/consultations/uConsultaEstourosArredondamentos.h"
#include "screens/kit/uTelaServida.h"

namespace folha {
namespace {

// The "modo" property is what tells the page to draw this grid as a list; the lists of all the
// screens below go through here.
TVisaoControle Lista(const TGradeVisao &prGrade) {
    TVisaoControle c{"grade", {{"modo", "lista"}}, prGrade};
    return c;
}

//! The tabs of a page control: "name=caption" of the visible ones, ";" between them.
std::string Abas(const std::vector<TAbaBases> &prAbas) {
    std::string s;
    // Two visible tabs a and b with captions A and B give "a=A;b=B". The separator depends on the
    // text so far and not on the index, so a hidden first tab leaves no stray ";".
    for (const TAbaBases &a : prAbas)
        if (a.TabVisible)
            s += (s.empty() ? "" : ";") + a.Name + "=" + a.Caption;
    return s;
}

// Wraps a form that its opener has already filled. The commands only move between tabs or pass a
// key to the form, and the next snapshot shows the outcome.
class TTelaConsultaBasesServida : public ITelaServida {
public:
    // Takes over the form, which may be the plain consultation or the complementary payroll's,
    // both handled through the base type.
    explicit TTelaConsultaBasesServida(std::unique_ptr<TfrConsultaBasesPadrao> prTela) : tela_(std::move(prTela)) {}

    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = tela_->ClassName();
        v.titulo = tela_->Caption;
        // The active tab's name stands as the focus, the same value that goes out below as
        // "ativa".
        v.foco = tela_->AbaAtiva;
        v.habilitada = tela_->Habilitado;
        v.controles["pgcBases"] = {"abas", {{"abas", Abas(tela_->pgcBases)}, {"ativa", tela_->AbaAtiva}}, {}};
        v.controles["pgcINSSDet"] = {"abas",
                                     {{"abas", Abas(tela_->pgcINSSDet)},
                                      {"ativa", tela_->pgcINSSDetAtiva},
                                      {"visivel", tela_->pgcINSSDetVisible ? "1" : "0"}},
                                     {}};
        // Sent without an active tab, and Executa takes no "selecionar" for it.
        v.controles["pgcIRRFDetalhado"] = {"abas", {{"abas", Abas(tela_->pgcIRRFDetalhado)}}, {}};
        // Each list goes under the name the form gives it, so a list added there reaches the
        // snapshot without a change here.
        for (auto &[nome, g] : tela_->VisaoListas())
            v.controles[nome] = Lista(g);
        // An empty text hides the label instead of leaving a blank one on the page.
        auto rotulo = [&](const std::string &id, const std::string &texto) {
            v.controles[id] = {"rotulo", {{"texto", texto}, {"visivel", texto.empty() ? "0" : "1"}}, {}};
        };
        rotulo("lbInfoINSSDetNormal", tela_->lbInfoINSSDetNormal);
        rotulo("lbInfoINSSDet13", tela_->lbInfoINSSDet13);
        // Joins the footer's lines with line feeds and hands them to rotulo, so a footer without
        // lines is hidden as well.
        auto rodape = [&](const std::string &id, const std::vector<std::string> &linhas) {
            std::string t;
            for (const std::string &l : linhas)
                t += (t.empty() ? "" : "\n") + l;
            rotulo(id, t);
        };
        rodape("pnRodapeINSSDetNormal", tela_->pnRodapeINSSDetNormal);
        rodape("pnRodapeINSSDet13", tela_->pnRodapeINSSDet13);
        // Only announces the download; Arquivo gives its contents under the same name and the same
        // condition, and the two must stay in step.
        v.controles["exportacao"] = {
            "arquivo", {{"nome", "BASES.txt"}, {"visivel", tela_->FArquivoExportado.empty() ? "0" : "1"}}, {}};
        return v;
    }

    // Control and event are matched as a pair. A pair the screen does not have is refused with
    // true, a value it cannot take with false.
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args, ISaidaTela &) override {
        if (controle == "pgcBases" && evento == "selecionar") {
            const std::string aba = ArgTexto(args, "aba");
            const TAbaBases *a = tela_->Aba(aba);
            // An unknown name gives null, so the pointer is tested before TabVisible is read. A
            // hidden tab gets the same refusal, and the active one stays as it was.
            if (!a || !a->TabVisible)
                throw ETelaRecusa("A aba " + aba + " não está visível.", false);
            tela_->AbaAtiva = aba;
        } else if (controle == "pgcINSSDet" && evento == "selecionar") {
            const std::string aba = ArgTexto(args, "aba");
            // This inner page control has two fixed tabs, checked by name without asking the form.
            if (aba != "tsINSSDetNormal" && aba != "tsINSSDet13")
                throw ETelaRecusa("A aba " + aba + " não está visível.", false);
            tela_->pgcINSSDetAtiva = aba;
        } else if (controle == "form" && evento == "tecla") {
            tela_->FormKeyDown(ArgInteiro(args, "tecla"), ArgInteiro(args, "shift", 0));
        } else
            throw ETelaRecusa("A tela não tem o comando " + controle + "/" + evento + ".", true);
    }

    void SomenteLeitura(const std::string &) override {} // it changes nothing anyway
    void Abandona() override { tela_->FormClose(); }

    // No value means there is no such file: another name, or nothing exported yet.
    std::optional<std::string> Arquivo(const std::string &prNome) const override {
        if (prNome != "BASES.txt" || tela_->FArquivoExportado.empty())
            return std::nullopt;
        // The saved text list: each line ended by CR LF.
        std::string s;
        // The last line gets its ending too: "a" and "b" give "a\r\nb\r\n".
        for (const std::string &l : tela_->FArquivoExportado)
            s += l + "\r\n";
        return s;
    }

private:
    std::unique_ptr<TfrConsultaBasesPadrao> tela_;
};

// The clerk marks pay items in the list or nodes in the two trees, and each mark goes to the form.
// The totals and marks are not worked out here but read from the form by the next snapshot.
class TTelaCalculadoraServida : public ITelaServida {
public:
    explicit TTelaCalculadoraServida(std::unique_ptr<TfrCalculadoraVerbas> prTela) : tela_(std::move(prTela)) {}

    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = tela_->ClassName();
        v.titulo = tela_->Caption;
        v.habilitada = tela_->Habilitado;
        v.controles["lvVerbas"] = Lista(tela_->VisaoLista());
        std::string marcadas;
        // One digit for each row, in the list's order: three rows with the first and the last
        // checked give "101". The page must read it by position, as no row is named.
        for (size_t i = 0; i < tela_->lvVerbas.size(); ++i)
            marcadas += tela_->lvVerbas[i].Checked ? '1' : '0';
        // Has to come after the list is assigned, since that assignment replaces the whole control
        // and its properties.
        v.controles["lvVerbas"].props["marcadas"] = marcadas;
        v.controles["ctvProventos"] = {"arvore", {}, {}, tela_->ctvProventos.Visao()};
        v.controles["ctvDescontos"] = {"arvore", {}, {}, tela_->ctvDescontos.Visao()};
        v.controles["pnProventos"] = {"painel", {{"texto", tela_->pnProventos}}, {}};
        v.controles["pnDescontos"] = {"painel", {{"texto", tela_->pnDescontos}}, {}};
        return v;
    }

    // Only "marcar" exists here, so any other event is refused before an argument is read.
    // "marcado" is a number, where anything but 0 means checked.
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args, ISaidaTela &) override {
        if (evento != "marcar")
            throw ETelaRecusa("A tela não tem o comando " + controle + "/" + evento + ".", true);
        const bool marcado = ArgInteiro(args, "marcado") != 0;
        if (controle == "lvVerbas") {
            const int linha = ArgInteiro(args, "linha");
            // Rows count from 0: with five rows 0 to 4 pass and 5 is refused, and an empty list
            // refuses every row. The test keeps MarcaLinha from getting an index outside the list.
            if (linha < 0 || linha >= int(tela_->lvVerbas.size()))
                throw ETelaRecusa("Linha inexistente: " + std::to_string(linha) + ".", false);
            tela_->MarcaLinha(linha, marcado);
        } else if (controle == "ctvProventos" || controle == "ctvDescontos") {
            const std::string chave = ArgTexto(args, "no");
            // A reference, so that the search runs on the form's own tree and not on a copy.
            auto &arvore = controle == "ctvProventos" ? tela_->ctvProventos : tela_->ctvDescontos;
            if (!arvore.Busca(chave))
                throw ETelaRecusa("Nó inexistente: " + chave + ".", false);
            // The node is known to exist by now; the first argument tells the form which tree it
            // is in, true for ctvProventos.
            tela_->MarcaNo(controle == "ctvProventos", chave, marcado);
        } else
            throw ETelaRecusa("A tela não tem o comando " + controle + "/" + evento + ".", true);
    }
    // Does nothing, so marks are still accepted when the opener is read-only.
    void SomenteLeitura(const std::string &) override {}
    void Abandona() override { tela_->FormClose(); }

private:
    std::unique_ptr<TfrCalculadoraVerbas> tela_;
};

//! The overflow or rounding list of the employee of the opening screen, shown by lista.html.
class TTelaListaCarregadosServida : public ITelaServida {
public:
    // Loads the list once, while being built; later snapshots show that same reading. prEstouros
    // chooses which of the two lists the form is.
    TTelaListaCarregadosServida(TComponent *prDono, bool prEstouros) : tela_(prDono, prEstouros) {
        int emp = 0, col = 0;
        // The employee comes from the calculation screen that owns prDono. If the owner is of
        // another kind the cast gives null and both codes stay 0.
        if (auto *calc = dynamic_cast<TfrPadraoCalc_Individual *>(TelaDe(prDono))) {
            emp = calc->edCODEMP.AsInteger();
            col = calc->edCODCOL.AsInteger();
        }
        // Must be alive while Carrega reads, since it sets the transaction the queries run in.
        TLeituraConsulta leitura(ConexaoAtual());
        tela_.Carrega(emp, col);
    }
    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = tela_.ClassName();
        v.titulo = tela_.Caption;
        v.controles["lvLista"] = Lista(tela_.lvLista);
        return v;
    }
    // The list is only for reading, so every command is refused.
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &, ISaidaTela &) override {
        throw ETelaRecusa("A tela não tem o comando " + controle + "/" + evento + ".", true);
    }
    void SomenteLeitura(const std::string &) override {}
    void Abandona() override { tela_.FormClose(); }

private:
    TfrConsultaCarregados tela_;
};

// Stands where a registration wants the function that opens a screen from page parameters. These
// screens need an owner or objects from their opener, which such parameters cannot carry, so it
// always throws.
std::unique_ptr<ITelaServida> SoComoFilha(const TParametrosTela &) {
    throw EDadosInvalidos("Programador, faltou um parâmetro no setlistobj!");
}

// The second function is the one that works: it gets the owner and the objects, fills the form and
// only then wraps it. If filling fails, the unique_ptr frees the form and no screen is made.
const RegistraTelaServida registroConsulta{
    {"TfrConsultaBasesPadrao", "consulta-bases", "Consulta de bases", SoComoFilha,
     [](TComponent *prDono, const TListaObj &prObjetos) -> std::unique_ptr<ITelaServida> {
         auto t = std::make_unique<TfrConsultaBasesPadrao>(prDono);
         try {
             // Over a calculation not stored yet it reads in the calculation's transaction.
             TLeituraConsulta leitura(ConexaoAtual());
             t->SetListaObj(prObjetos);
         } catch (const EDadosInvalidos &) {
             // Already the type the opener expects, so it goes on as thrown; the handler below
             // rebuilds other exceptions as this type, keeping only their text.
             throw;
         } catch (const Exception &e) {
             // The opener's execution fails with the form's own message.
             throw EDadosInvalidos(e.what());
         }
         return std::make_unique<TTelaConsultaBasesServida>(std::move(t));
     }}};

// The complementary payroll's consultation, with its "IRRF RRA" tab, on the same page.
const RegistraTelaServida registroConsultaComp{
    {"TfrConsultaBasesFolhaComp", "consulta-bases", "Consulta de bases da folha complementar", SoComoFilha,
     [](TComponent *prDono, const TListaObj &prObjetos) -> std::unique_ptr<ITelaServida> {
         // The form is of the derived type, but the same served class wraps it. Exceptions from
         // SetListaObj leave here as thrown.
         auto t = std::make_unique<TfrConsultaBasesFolhaComp>(prDono);
         {
             // The inner block ends the reading before the form is wrapped.
             TLeituraConsulta leitura(ConexaoAtual());
             t->SetListaObj(prObjetos);
         }
         return std::make_unique<TTelaConsultaBasesServida>(std::move(t));
     }}};

const RegistraTelaServida registroCalculadora{
    {"TfrCalculadoraVerbas", "calculadora-verbas", "Calculadora para verbas", SoComoFilha,
     [](TComponent *prDono, const TListaObj &prObjetos) -> std::unique_ptr<ITelaServida> {
         auto t = std::make_unique<TfrCalculadoraVerbas>(prDono);
         // Declared after the form, so it is destroyed first, even when SetListaObj throws. Here
         // it lasts until the function returns.
         TLeituraConsulta leitura(ConexaoAtual());
         t->SetListaObj(prObjetos);
         return std::make_unique<TTelaCalculadoraServida>(std::move(t));
     }}};

//! "Origem das verbas...", over the grid: the origin of each pay item.
class TTelaOrigemVerbasServida : public ITelaServida {
public:
    // Expects the grid's list as the first object, held by shared_ptr. The local copy of the
    // pointer keeps the list alive during Carrega and is dropped when the constructor ends.
    TTelaOrigemVerbasServida(TComponent *prDono, const TListaObj &prObjetos) : tela_(prDono) {
        std::shared_ptr<TListaVerbasGrid> lista;
        // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
        // object ends in the refusal below.
        if (!prObjetos.empty())
            if (auto p = std::any_cast<std::shared_ptr<TListaVerbasGrid>>(&prObjetos[0]))
                lista = *p;
        // One test covers three cases: no objects, a first object of another type, and a null
        // list. It also guards the dereference in Carrega's argument.
        if (!lista)
            throw EDadosInvalidos("Programador, faltou um parâmetro no setlistobj!");
        TLeituraConsulta leitura(ConexaoAtual());
        tela_.Carrega(*lista);
    }
    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = tela_.ClassName();
        v.titulo = tela_.Caption;
        v.controles["lvLista"] = Lista(tela_.lvLista);
        return v;
    }
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &, ISaidaTela &) override {
        throw ETelaRecusa("A tela não tem o comando " + controle + "/" + evento + ".", true);
    }
    void SomenteLeitura(const std::string &) override {}
    void Abandona() override { tela_.FormClose(); }

private:
    TfrConsultaOrigemVerbas tela_;
};

// Wraps the constructor alone, as that already checks the objects and loads the list.
const RegistraTelaServida registroOrigem{
    {"TfrConsultaOrigemVerbas", "lista", "Origem das verbas", SoComoFilha,
     [](TComponent *prDono, const TListaObj &prObjetos) -> std::unique_ptr<ITelaServida> {
         return std::make_unique<TTelaOrigemVerbasServida>(prDono, prObjetos);
     }}};

// The objects are ignored: this list needs only the owner, from which it finds the employee. The
// true asks for the overflows.
const RegistraTelaServida registroEstouros{{"TfrConsultaEstouros", "lista", "Consulta de estouros", SoComoFilha,
                                            [](TComponent *prDono, const TListaObj &) -> std::unique_ptr<ITelaServida> {
                                                return std::make_unique<TTelaListaCarregadosServida>(prDono, true);
                                            }}};

// The same class and page as the overflows; the false asks for the roundings.
const RegistraTelaServida registroArredondamentos{
    {"TfrConsultaArredondamentos", "lista", "Consulta de arredondamentos", SoComoFilha,
     [](TComponent *prDono, const TListaObj &) -> std::unique_ptr<ITelaServida> {
         return std::make_unique<TTelaListaCarregadosServida>(prDono, false);
     }}};

} // namespace
} // namespace folha
