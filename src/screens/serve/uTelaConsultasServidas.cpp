// The consultations of stored payrolls served to a browser, read-only: the normal payroll's tree with
// its pay items and totals, the bases of one stored employee's month, the record-card consultations
// with their year filter, and the overtime and variable-pay card entry (the only one that writes).
// Each opening and command of a consultation reads in one read-only transaction (TLeituraConsulta):
// one snapshot for the tree and its totals, and no write can slip in.
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "screens/consultations/uConsultaBases.h"
#include "screens/consultations/uConsultaFichas_Treeview.h"
#include "screens/consultations/uConsultaFolhaNormal_Treeview.h"
#include "screens/consultations/uDigitacao_Padrao_Ficha_Folha.h"
#include "screens/kit/uTelaServida.h"

#include <cstdlib>

namespace folha {
namespace {

// A missing or empty parameter returns padrao unchecked, so a caller can pass 0 to mean "not
// given": an explicit "0" is refused like any other value that is not positive. "12x" is refused
// because strtol stops at the x and fim does not reach the end of the text.
int Parametro(const TParametrosTela &p, const std::string &nome, int padrao) {
    auto it = p.find(nome);
    if (it == p.end() || it->second.empty())
        return padrao;
    char *fim = nullptr;
    const long v = std::strtol(it->second.c_str(), &fim, 10);
    // A number too long for a long comes back from strtol as its extreme value and fails this same
    // range test. The upper limit also makes the cast to int lossless.
    if (*fim || v <= 0 || v > 99999999)
        throw ETelaRecusa("O parâmetro " + nome + " deve ser um número inteiro positivo.", false);
    return int(v);
}

// Turns a reference held as year times 100 plus month into the text the edits use: 202403 gives
// 202403 % 100 = 3 and 202403 / 100 = 2024, hence "03/2024".
std::string Mes(int ref) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%04d", ref % 100, ref / 100);
    return s;
}

// Colour and alignment are sent only when the panel has them, so a missing property means that the
// form set none.
TVisaoControle Painel(const TPainelTexto &p) {
    TVisaoControle c{"painel", {{"texto", p.Caption}, {"visivel", p.Visible ? "1" : "0"}}, {}, {}};
    if (!p.Cor.empty())
        c.props["cor"] = p.Cor;
    if (!p.Alinhamento.empty())
        c.props["alinhamento"] = p.Alinhamento;
    return c;
}

// The items travel inside a grid view that has nothing else in it. The explicit TGradeVisao{} is
// needed: with {} in its place there would be no grid for c.grade-> to reach.
TVisaoControle Menu(const TMenuTela &m) {
    TVisaoControle c{"menu", {}, TGradeVisao{}, {}};
    c.grade->menu = m.Itens;
    return c;
}

TVisaoControle Campo(const TCampoTela &e) {
    return {
        "campo",
        {{"texto", e.Text}, {"habilitado", e.Enabled ? "1" : "0"}, {"inconsistencia", e.Inconsistencia ? "1" : "0"}},
        {},
        {}};
}

TVisaoControle Botao(const TBotaoTela &b, const std::string &texto) {
    return {
        "botao",
        {{"texto", texto}, {"dica", b.Hint}, {"habilitado", b.Enabled ? "1" : "0"}, {"visivel", b.Visible ? "1" : "0"}},
        {},
        {}};
}

// --- the normal payroll's tree ---------------------------------------------------------------------------------

constexpr const char *ClasseArvore = "TfrConsultaFolhaNormal_Treeview";

// Keeps one form alive between requests: the constructor fills it, Executa changes it and Visao
// draws whatever state it is in. The form works on the two edits held here, whose addresses Abre
// hands to it.
class TTelaArvoreServida : public ITelaServida {
public:
    // Both parameters are checked before the transaction opens, so a refused one costs no read.
    // The transaction lasts until the constructor ends, which puts FormCreate and the reading
    // started by Abre in the same snapshot.
    explicit TTelaArvoreServida(const TParametrosTela &p) {
        empresa_.Text = std::to_string(Parametro(p, "empresa", 1));
        const int ref = Parametro(p, "referencia", RefMicroTela());
        referencia_.Text = Mes(ref);
        TLeituraConsulta leitura(ConexaoAtual());
        tela_.FormCreate();
        Abre();
    }

    TVisaoTela Visao() const override {
        auto &t = const_cast<TfrConsultaFolhaNormal_Treeview &>(tela_);
        TVisaoTela v;
        v.classe = ClasseArvore;
        v.titulo = t.Caption;
        v.foco = t.Foco;
        v.habilitada = t.Habilitado;
        v.controles["tvGrupos"] = {"arvore", {}, {}, t.tvGrupos};
        TVisaoControle g{"grade", {{"somenteLeitura", "1"}}, t.grGrid.Visao(), {}};
        g.grade->menu = t.pmGrid.Itens;
        // The totals under the earnings and discounts columns.
        g.grade->rodape.assign(g.grade->colunas.size(), {});
        // The totals are placed by column caption, not by position, so they follow their columns
        // if the order changes. With the columns "Verba", "Proventos" and "Descontos", cells 1 and
        // 2 are filled and cell 0 stays empty. A changed caption must be changed here too, or its
        // total disappears from the footer.
        for (size_t i = 0; i < g.grade->colunas.size(); ++i) {
            if (g.grade->colunas[i].texto == "Proventos")
                g.grade->rodape[i] = {Trim(t.pnProventos.Caption), {"total", "direita"}};
            else if (g.grade->colunas[i].texto == "Descontos")
                g.grade->rodape[i] = {Trim(t.pnDescontos.Caption), {"total", "direita"}};
        }
        v.controles["grGrid"] = std::move(g);
        // The panels go out under their own Name, and the trimmed caption replaces the text Painel
        // has just set.
        for (const TPainelTexto *p : {&t.pnProventos, &t.pnDescontos, &t.pnTotal}) {
            v.controles[p->Name] = Painel(*p);
            v.controles[p->Name].props["texto"] = Trim(p->Caption);
        }
        // Executa recognises a click on these labels by the "lb" prefix alone and picks the base
        // from the id. A label added here without its own case there opens the INSS tab, as
        // lbSalario does now.
        const std::pair<const char *, const TPainelTexto *> rotulos[] = {
            {"lbBFGTS", &t.lbBFGTS},     {"lbVFGTS", &t.lbVFGTS}, {"lbBINSS", &t.lbBINSS},
            {"lbVInss", &t.lbVInss},     {"lbBIRRF", &t.lbBIRRF}, {"lbVIRRF", &t.lbVIRRF},
            {"lbSalario", &t.lbSalario}, {"lbBRais", &t.lbBRais}, {"lbBSalFam", &t.lbBSalFam},
            {"lbVSalFam", &t.lbVSalFam}};
        for (const auto &[id, p] : rotulos) {
            TVisaoControle c = Painel(*p);
            c.props["texto"] = Trim(p->Caption);
            v.controles[id] = std::move(c);
        }
        v.controles["edReferencia"] = Campo(referencia_);
        v.controles["edCODEMP"] = Campo(empresa_);
        v.controles["pmFiltro"] = Menu(t.pmFiltro);
        v.controles["pmFiltrosColaborador"] = Menu(t.pmFiltrosColaborador);
        v.controles["pmOrdem"] = Menu(t.pmOrdem);
        v.controles["spRetirarFiltro"] = Botao(t.spRetirarFiltro, "Retirar filtro");
        v.controles["spFiltrar"] = Botao(t.spFiltrar, "Filtrar");
        v.controles["spFiltrar"].props["pressionado"] = t.spFiltrarDown ? "1" : "0";
        return v;
    }

    // The transaction covers the whole command and closes when leitura goes out of scope, also
    // when a refusal is thrown. ETelaRecusa gets true for a command the screen does not have, and
    // false for a known command with a value it cannot accept.
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args, ISaidaTela &) override {
        TfrConsultaFolhaNormal_Treeview &t = tela_;
        TLeituraConsulta leitura(ConexaoAtual());
        if (controle == "tvGrupos" && evento == "selecionar") {
            if (!t.SelecionaNo(ArgTexto(args, "chave")))
                throw ETelaRecusa("Nó desconhecido: " + ArgTexto(args, "chave") + ".", false);
        } else if (controle == "edReferencia" && evento == "alterar") {
            // Seven characters are the length of a full "03/2024". Shorter text passes this test
            // and goes on to the form as typed.
            const std::string texto = ArgTexto(args, "texto");
            if (texto.size() > 7)
                throw ETelaRecusa("Referência inválida: " + texto + ".", false);
            // The filters given in Abre hold the address of this edit, so the text is changed in
            // place and the tree rebuilt without another SetListaObj. The assignment has to come
            // first, or the tree would be rebuilt for the old month.
            referencia_.Text = texto;
            t.pSetGroupsInTreeview();
        } else if ((controle == "pmFiltro" || controle == "pmFiltrosColaborador" || controle == "pmOrdem" ||
                    controle == "pmGrid") &&
                   evento == "menu") {
            // The condition above admits four menus only, so the last branch can stand for pmGrid
            // without a test. A fifth menu must be added in both places.
            TMenuTela &m = controle == "pmFiltro"               ? t.pmFiltro
                           : controle == "pmFiltrosColaborador" ? t.pmFiltrosColaborador
                           : controle == "pmOrdem"              ? t.pmOrdem
                                                                : t.pmGrid;
            if (!m.Clica(ArgTexto(args, "item")))
                throw ETelaRecusa("Item desconhecido: " + ArgTexto(args, "item") + ".", false);
        } else if (controle == "spRetirarFiltro" && evento == "clicar") {
            t.spRetirarFiltro.Click();
        } else if (controle.rfind("lb", 0) == 0 && evento == "clicar") {
            // A base's label opens the bases consultation of the selected node on that base's tab.
            const TTipoBase tipo = controle == "lbBFGTS" || controle == "lbVFGTS"       ? TTipoBase::baseFGTS
                                   : controle == "lbBIRRF" || controle == "lbVIRRF"     ? TTipoBase::baseIRRF
                                   : controle == "lbBRais"                              ? TTipoBase::baseRais
                                   : controle == "lbBSalFam" || controle == "lbVSalFam" ? TTipoBase::baseSalFamilia
                                                                                        : TTipoBase::baseINSS;
            // Opens the screen through the owner-and-objects factory of registroBases. The order
            // of the list is the one the other constructor of TTelaBasesServida also uses: bases,
            // base type, FValDep. Two of the items are addresses inside this form, so the tree
            // must outlive the screen opened over it.
            TPackagesUtil::CarregaFormParamsObj("TfrConsultaBases", &t, {&t.FListaBases, int(tipo), &t.FValDep});
        } else
            throw ETelaRecusa("Comando desconhecido: " + controle + "." + evento + ".", true);
    }

    // The reason is ignored because this screen has no editing command to hold back.
    void SomenteLeitura(const std::string &) override {}

private:
    // Sets only the company and the month and leaves the other filters at their defaults. The
    // filter object is local, but the edits it points to are members and live as long as the
    // screen.
    void Abre() {
        TFiltrosConsultaCalculo f;
        f.Empresa = &empresa_;
        f.Referencia = &referencia_;
        tela_.SetListaObj(f);
    }
    // Declared before tela_ on purpose of lifetime: members are destroyed in reverse order, so the
    // form goes first and its filters never point to destroyed edits.
    TCampoTela empresa_, referencia_;
    TfrConsultaFolhaNormal_Treeview tela_;
};

const RegistraTelaServida registroArvore{
    {ClasseArvore, "consulta-calculos", "Consulta de cálculos da folha normal",
     [](const TParametrosTela &p) { return std::make_unique<TTelaArvoreServida>(p); }}};

// --- the bases of a stored month -----------------------------------------------------------------------------

constexpr const char *ClasseBases = "TfrConsultaBases";

//! The tabs of the bases consultation, "name=caption" with ";" between them, as the page draws them.
constexpr const char *AbasBases =
    "tsINSS=INSS;tsFGTS=FGTS;tsGRRF=GRRF;tsIRRF=IRRF;tsRais=RAIS;tsSalFamilia=Salário família;tsPIS=PIS";

//! The bases consultation of one stored employee's month: opened by itself, the tree's node of that
//! month gives the bases; opened over the tree by a base's label, the tree hands over the selected
//! node's bases and the base clicked (it reads nothing then).
class TTelaBasesServida : public ITelaServida {
public:
    // Builds a tree of its own just to reach one node. The steps depend on each other: the form is
    // created, the filters narrow it to one employee and month, the node is selected, and only
    // then are the tree's bases handed to bases_.
    explicit TTelaBasesServida(const TParametrosTela &p)
        : arvore_(std::make_unique<TfrConsultaFolhaNormal_Treeview>()) {
        const int emp = Parametro(p, "empresa", 1), col = Parametro(p, "colaborador", 0),
                  ref = Parametro(p, "referencia", RefMicroTela());
        // Zero can only be the default here, since Parametro refuses a typed 0, so this test means
        // that the parameter is missing or empty.
        if (col == 0)
            throw ETelaRecusa("O parâmetro colaborador deve ser informado.", false);
        empresa_.Text = std::to_string(emp);
        colaborador_.Text = std::to_string(col);
        referencia_.Text = Mes(ref);
        TLeituraConsulta leitura(ConexaoAtual());
        arvore_->FormCreate();
        // The fields are filled by position: company, employee, month, then three left off. Unlike
        // the tree screen, this one also filters by employee.
        TFiltrosConsultaCalculo f{&empresa_, &colaborador_, &referencia_, false, nullptr, nullptr};
        arvore_->SetListaObj(f);
        // The key must match the one the tree gives its month nodes: company 1, employee 25 and
        // reference 202403 make "e1/c25/202403". When no such node exists, the selection fails and
        // the opening is refused as a month with no stored calculation.
        const std::string chave = "e" + std::to_string(emp) + "/c" + std::to_string(col) + "/" + std::to_string(ref);
        if (!arvore_->SelecionaNo(chave))
            throw ETelaRecusa("Sem cálculo gravado do colaborador " + std::to_string(col) + " em " + Mes(ref) + ".",
                              false);
        // The base type comes as a plain number, 1 when absent or empty, and takes the place that
        // int(tipo) has in the list built by the tree's label click.
        const auto tipo = p.count("tipo") ? Parametro(p, "tipo", 1) : 1;
        bases_.SetListaObj({&arvore_->FListaBases, tipo, &arvore_->FValDep});
        bases_.Caption = "Consulta de Bases";
    }
    // Here arvore_ stays null and no transaction is opened, because the addresses in prObjetos
    // lead to bases the calling tree has already read.
    TTelaBasesServida(TComponent *prDono, const TListaObj &prObjetos) : bases_(prDono) {
        bases_.SetListaObj(prObjetos);
    }
    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = ClasseBases;
        v.titulo = bases_.Caption;
        const std::pair<const char *, const std::vector<TLinhaConsultaBases> *> listas[] = {
            {"lvINSS", &bases_.lvINSS}, {"lvFGTS", &bases_.lvFGTS}, {"lvGRRF", &bases_.lvGRRF},
            {"lvIRRF", &bases_.lvIRRF}, {"lvRais", &bases_.lvRais}, {"lvSalFamilia", &bases_.lvSalFamilia},
            {"lvPIS", &bases_.lvPIS}};
        // The seven lists are sent on every view, whichever tab is active. Comparing addresses
        // turns on the second argument of Visao for the GRRF list alone.
        for (const auto &[id, l] : listas)
            v.controles[id] = {
                "grade", {{"somenteLeitura", "1"}, {"modo", "lista"}}, bases_.Visao(*l, l == &bases_.lvGRRF), {}};
        v.controles["pgcBases"] = {"abas", {{"ativa", bases_.TabAtiva}, {"abas", AbasBases}}, {}, {}};
        return v;
    }
    // Changing tabs only records the name, as the view already carries every list. That is why
    // this command opens no read transaction, unlike those of the tree.
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args, ISaidaTela &) override {
        if (controle == "pgcBases" && evento == "selecionar") {
            const std::string aba = ArgTexto(args, "aba");
            // These names must agree with the ids in AbasBases. A tab added there but not here
            // would be drawn and then refused when clicked.
            for (const char *a : {"tsINSS", "tsFGTS", "tsGRRF", "tsIRRF", "tsRais", "tsSalFamilia", "tsPIS"})
                if (aba == a) {
                    bases_.TabAtiva = aba;
                    return;
                }
            throw ETelaRecusa("Aba desconhecida: " + aba + ".", false);
        }
        throw ETelaRecusa("Comando desconhecido: " + controle + "." + evento + ".", true);
    }
    void SomenteLeitura(const std::string &) override {}
    //! Closed over the tree, the tree answers again.
    void Abandona() override { bases_.FormClose(); }

private:
    // The edits and the tree are declared before bases_ and so are destroyed after it, which keeps
    // the addresses bases_ was given valid to the end.
    TCampoTela empresa_, colaborador_, referencia_;
    std::unique_ptr<TfrConsultaFolhaNormal_Treeview> arvore_; //!< opened by itself: the tree it reads
    TfrConsultaBases bases_;
};

// The first factory serves an opening by request parameters, the second an opening by another
// form, which passes itself as owner along with its objects.
const RegistraTelaServida registroBases{
    {ClasseBases, "consulta-bases-simples", "Consulta de Bases",
     [](const TParametrosTela &p) { return std::make_unique<TTelaBasesServida>(p); },
     [](TComponent *prDono, const TListaObj &prObjetos) -> std::unique_ptr<ITelaServida> {
         return std::make_unique<TTelaBasesServida>(prDono, prObjetos);
     },
     true}};

// --- record-card consultations ---------------------------------------------------------------------------------

template <class Tela> class TTelaFichasServida : public ITelaServida {
public:
    // The year has to be set between FormCreate and the building of the tree, so that the tree is
    // built once and already for that year. Without the parameter, ano is 0 and the form keeps the
    // references it chose itself.
    TTelaFichasServida(const TParametrosTela &p, const char *classe) : classe_(classe) {
        TLeituraConsulta leitura(ConexaoAtual());
        tela_.FormCreate();
        const int ano = Parametro(p, "ano", 0);
        if (ano > 0)
            tela_.SetRefs(ano);
        tela_.pSetGroupsInTreeview();
    }
    TVisaoTela Visao() const override {
        auto &t = const_cast<Tela &>(tela_);
        TVisaoTela v;
        v.classe = classe_;
        v.titulo = t.Caption;
        v.foco = t.Foco;
        v.habilitada = t.Habilitado;
        v.controles["tvGrupos"] = {"arvore", {{"titulo", t.CaptionArvore}}, {}, t.tvGrupos};
        TVisaoControle g{"grade", {{"somenteLeitura", "1"}}, t.grGrid.Visao(), {}};
        // The totals lines under the visible columns.
        const auto visiveis = [&](const std::vector<TCelulaVisao> &linha) {
            // A totals line has one cell per grid column, hidden ones included, so the cells of
            // hidden columns are dropped to keep the rest aligned. With three columns and the
            // first hidden, cells 0, 1 and 2 become 1 and 2. The loop stops at the shorter of the
            // two, so a short or empty line is accepted.
            std::vector<TCelulaVisao> r;
            for (size_t i = 0; i < t.grGrid.Columns.size() && i < linha.size(); ++i)
                if (t.grGrid.Columns[i].Visible())
                    r.push_back(linha[i]);
            return r;
        };
        g.grade->rodape = visiveis(t.sgeTotais);
        v.controles["grGrid"] = std::move(g);
        // The second totals line goes as a grid of one row, filtered by the same column visibility
        // as the footer so that both line up.
        if (t.sgeTotais13Visible) {
            TGradeVisao l13;
            l13.linhas.push_back({"total13", visiveis(t.sgeTotais13)});
            v.controles["sgeTotais13"] = {"grade", {{"somenteLeitura", "1"}}, l13, {}};
        }
        v.controles["pnFiltro"] = Painel(t.pnFiltro);
        v.controles["spFiltrar"] = Botao(t.spFiltrar, "Filtrar");
        v.controles["spRetirarFiltro"] = Botao(t.spRetirarFiltro, "Retirar filtro");
        // The dialog's controls are in the view only while the filter form exists, and the page
        // closes the dialog when they are gone. The "filtro_" prefix keeps their ids apart from
        // the screen's own, and Executa strips it again.
        if (t.wFrFiltroFichas) {
            const TfrPadrao_Filtro_Fichas &f = *t.wFrFiltroFichas;
            v.controles["filtro"] = {"dialogo", {{"titulo", f.Caption}}, {}, {}};
            v.controles["filtro_edCODEMP"] = Campo(f.edCODEMP);
            v.controles["filtro_edCODCOLCON"] = Campo(f.edCODCOLCON);
            v.controles["filtro_edAno"] = Campo(f.edAno);
            v.controles["filtro_pnNOMEMP"] = Painel(f.pnNOMEMP);
            v.controles["filtro_pnCODCOLCON"] = Painel(f.pnCODCOLCON);
            v.controles["filtro_lbCODCOLCON"] = Painel(f.lbCODCOLCON);
        }
        return v;
    }
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args, ISaidaTela &) override {
        Tela &t = tela_;
        TLeituraConsulta leitura(ConexaoAtual());
        if (controle == "tvGrupos" && evento == "selecionar") {
            if (!t.SelecionaNo(ArgTexto(args, "chave")))
                throw ETelaRecusa("Nó desconhecido: " + ArgTexto(args, "chave") + ".", false);
        } else if (controle == "spFiltrar" && evento == "clicar") {
            t.spFiltrar.Click();
        } else if (controle == "spRetirarFiltro" && evento == "clicar") {
            t.spRetirarFiltro.Click();
        } else if (controle.rfind("filtro_", 0) == 0) {
            // A page drawn before the filter closed can still send its commands, so the pointer is
            // tested before it is used.
            if (!t.wFrFiltroFichas)
                throw ETelaRecusa("O filtro não está aberto.", false);
            TfrPadrao_Filtro_Fichas &f = *t.wFrFiltroFichas;
            // Seven is the length of "filtro_": "filtro_edAno" becomes "edAno".
            const std::string id = controle.substr(7);
            // Stays null for the buttons, which are handled further down. An edit receiving an
            // event other than "alterar" also gets past the first branch and ends as an unknown
            // command.
            TCampoTela *c = id == "edCODEMP"      ? &f.edCODEMP
                            : id == "edCODCOLCON" ? &f.edCODCOLCON
                            : id == "edAno"       ? &f.edAno
                                                  : nullptr;
            if (c && evento == "alterar") {
                const std::string texto = ArgTexto(args, "texto");
                if (texto.size() > 9)
                    throw ETelaRecusa("Valor inválido para " + id + ".", false);
                c->Text = texto;
                // This screen has no separate command for leaving an edit, so each change also
                // counts as an exit. The text is assigned first because the handler must see the
                // new value.
                if (c->OnExit)
                    c->OnExit();
            } else if (id == "spConfirmar" && evento == "clicar") {
                // Confirming may leave the dialog open, so FiltroFechado runs only when the form
                // reports itself closed; cancelling runs it at once. Nothing uses f after that
                // call, since the filter form may be gone.
                f.spConfirmarClick();
                if (f.Fechado)
                    t.FiltroFechado();
            } else if (id == "spCancelar" && evento == "clicar") {
                f.spCancelarClick();
                t.FiltroFechado();
            } else
                throw ETelaRecusa("Comando desconhecido: " + controle + "." + evento + ".", true);
        } else
            throw ETelaRecusa("Comando desconhecido: " + controle + "." + evento + ".", true);
    }
    void SomenteLeitura(const std::string &) override {}

private:
    std::string classe_;
    Tela tela_;
};

// The four consultations share the template and differ in form type, class name and title. The
// class name is written twice, once as the registered name and once for the view, and the two must
// stay equal.
const RegistraTelaServida registroFichaHE{
    {"TfrConsultaFichaHETreeview", "consulta-fichas", "Consulta ficha de horas extras", [](const TParametrosTela &p) {
         return std::make_unique<TTelaFichasServida<TfrConsultaFichaHETreeview>>(p, "TfrConsultaFichaHETreeview");
     }}};
const RegistraTelaServida registroFichaRV{{"TfrConsultaFichaRVTreeview", "consulta-fichas",
                                           "Consulta ficha de rendimentos variáveis", [](const TParametrosTela &p) {
                                               return std::make_unique<TTelaFichasServida<TfrConsultaFichaRVTreeview>>(
                                                   p, "TfrConsultaFichaRVTreeview");
                                           }}};
const RegistraTelaServida registroFichaFGTS{
    {"TfrConsultaFichaFGTSTreeview", "consulta-fichas", "Consulta ficha de FGTS", [](const TParametrosTela &p) {
         return std::make_unique<TTelaFichasServida<TfrConsultaFichaFGTSTreeview>>(p, "TfrConsultaFichaFGTSTreeview");
     }}};
const RegistraTelaServida registroFichaIR{
    {"TfrConsultaFichaIRTreeview", "consulta-fichas", "Consulta ficha de IR", [](const TParametrosTela &p) {
         return std::make_unique<TTelaFichasServida<TfrConsultaFichaIRTreeview>>(p, "TfrConsultaFichaIRTreeview");
     }}};

// --- card entry --------------------------------------------------------------------------------------------------

class TTelaDigitacaoFichaServida : public ITelaServida {
public:
    // The parameter he selects which of the two cards the form handles. The company is fixed here,
    // as Executa accepts no change to edCODEMP.
    TTelaDigitacaoFichaServida(const TParametrosTela &p, bool he) : tela_(nullptr, he) {
        tela_.edCODEMP.Text = std::to_string(Parametro(p, "empresa", 1));
        const int col = Parametro(p, "colaborador", 0), ano = Parametro(p, "ano", 0);
        if (col > 0)
            tela_.edCODCOL.Text = std::to_string(col);
        if (ano > 0)
            tela_.edAno.Text = std::to_string(ano);
        // The card is read at once only when both employee and year are given. Otherwise the
        // screen opens with no card, and the clerk fills the edits and clicks spCarregar.
        if (col > 0 && ano > 0) {
            TLeituraConsulta leitura(ConexaoAtual());
            tela_.Carrega();
        }
    }
    TVisaoTela Visao() const override {
        TVisaoTela v;
        v.classe = tela_.ClassName();
        v.titulo = tela_.Caption;
        v.status = status_;
        // An empty reason means that the screen may be edited; any text disables it.
        v.habilitada = somenteLeitura_.empty();
        v.controles["edCODEMP"] = Campo(tela_.edCODEMP);
        v.controles["edCODCOL"] = Campo(tela_.edCODCOL);
        v.controles["edAno"] = Campo(tela_.edAno);
        v.controles["lvItensFicha"] = {"grade", {{"somenteLeitura", "1"}}, tela_.lvItensFicha, {}};
        v.controles["spOK"] = Botao(tela_.spOK, "Gravar");
        return v;
    }
    // No transaction is opened for the command as a whole, because spOK has to write and the
    // others here are read-only. Only spCarregar opens one, around its own reading.
    void Executa(const std::string &controle, const std::string &evento, const TArgsTela &args, ISaidaTela &) override {
        if ((controle == "edCODCOL" || controle == "edAno") && evento == "alterar") {
            const std::string texto = Trim(ArgTexto(args, "texto"));
            // The length is tested inside the loop, so "1234567" is refused at its first digit,
            // while empty text skips the loop and clears the edit.
            for (char c : texto)
                if (c < '0' || c > '9' || texto.size() > 6)
                    throw ETelaRecusa("Valor inválido para " + controle + ".", false);
            (controle == "edCODCOL" ? tela_.edCODCOL : tela_.edAno).Text = texto;
            // Removes "Gravado", which would otherwise stand beside an employee or year it does
            // not refer to. The new card is not read until spCarregar.
            status_.clear();
        } else if (controle == "spCarregar" && evento == "clicar") {
            TLeituraConsulta leitura(ConexaoAtual());
            tela_.Carrega();
            status_.clear();
        } else if (controle == "lvItensFicha" && evento == "alterar") {
            // The view already shows the screen as disabled, but a page can still send the
            // command, so the reason is tested again here and in spOK. The clerk gets a warning
            // and the command ends with nothing changed.
            if (!somenteLeitura_.empty())
                return DlgWarOk(somenteLeitura_);
            const int verba = ArgInteiro(args, "verba"), ref = ArgInteiro(args, "referencia");
            const std::string texto = ArgTexto(args, "texto");
            if (!tela_.Carregada())
                throw ETelaRecusa("Carregue a ficha do colaborador antes de alterá-la.", false);
            // An amount that is no number is refused before anything changes.
            if (!ValorDigitado(texto))
                throw ETelaRecusa("O valor \"" + texto + "\" não é um número válido.", false);
            // The status is cleared only when the form reports a change, so an amount it did not
            // take leaves "Gravado" in place.
            if (tela_.AlteraValor(verba, ref, texto))
                status_.clear();
        } else if (controle == "spOK" && evento == "clicar") {
            if (!somenteLeitura_.empty())
                return DlgWarOk(somenteLeitura_);
            // "Gravado" appears only when spOKClick returns true; otherwise the previous status
            // stays.
            if (tela_.spOKClick())
                status_ = "Gravado";
        } else
            throw ETelaRecusa("Comando desconhecido: " + controle + "." + evento + ".", true);
    }
    // Identifies the card being edited: company 1, employee 25 and year 2024 give "1/25/2024/"
    // followed by the form's class name. With no card loaded the key is empty.
    std::string ChaveEdicao() const override {
        return tela_.Carregada()
                   ? tela_.edCODEMP.Text + "/" + tela_.edCODCOL.Text + "/" + tela_.edAno.Text + "/" + tela_.ClassName()
                   : "";
    }
    void SomenteLeitura(const std::string &motivo) override { somenteLeitura_ = motivo; }

private:
    TfrDigitacaoFichaVerba tela_;
    std::string status_, somenteLeitura_;
};

// The flag is true for overtime and false for variable pay in the registration below; the rest of
// the screen is common to both.
const RegistraTelaServida registroDigitacaoHE{
    {"TfrDigitacaoFichaHE", "consulta-fichas", "Ficha de horas extras",
     [](const TParametrosTela &p) { return std::make_unique<TTelaDigitacaoFichaServida>(p, true); }}};
const RegistraTelaServida registroDigitacaoRV{
    {"TfrDigitacaoFichaRV", "consulta-fichas", "Ficha de rendimentos variáveis",
     [](const TParametrosTela &p) { return std::make_unique<TTelaDigitacaoFichaServida>(p, false); }}};

} // namespace
} // namespace folha
