/*
 * Keeps the registry that builds a calculation screen from its class name, and implements the base
 * screen that calculates one employee in one month. The text of edREFFN, read according to
 * edREFFNTipo, becomes a yyyymm number that the checks, the grid and the tabs work with, 0 meaning
 * no usable month. The employee and month are checked before the pay item grid is entered, and the
 * grid is then given the same three keys: company, employee and month. The information tabs are
 * filled apart from the grid, with managers of their own. FDAOColab and FDAORescisao are cursors
 * shared by checks and navigation, so a search in one method changes the row another would read;
 * FormCreate has to run first because it creates them.
 */
#include "screens/calculo/uPadraoCalculo_Individual.h"

#include "engine/uMedias.h"
#include "foundation/uMediasSindDBMGR.h"
#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uDependentesColMGR.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uRH_COLCON.h"
#include "platform/ombrel/uRH_COL_VINCDIAMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uSPFeriasMGR.h"
#include "platform/ombrel/uSindTrabMGR.h"
#include "platform/ombrel/uSitColMGR.h"
#include "platform/ombrel/uTransColMGR.h"
#include "platform/ombrel/uUtil_RH.h"

#include <cmath>
#include <map>
#include <mutex>

namespace folha {

namespace {

// Formats as dd/mm/yyyy without testing for a null date; fields that may be null go through
// DataOuVazio or are tested by the caller.
std::string DataBr(TDateTime d) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return s;
}

//! The hour and minute of a time of day ("07:00").
std::string HoraMinuto(TDateTime d) {
    // Subtracting the floor leaves a fraction from 0 up to 1, also for a negative day number.
    const double dia = d.Days() - std::floor(d.Days());
    // Rounding absorbs the binary error of a day fraction: 07:00 is 0.29166..., which times 1440
    // may come out just under 420. The remainder turns a time that rounds up to 1440 minutes, such
    // as 23:59:40, into 00:00 instead of 24:00.
    const int minutos = int(std::lround(dia * 24 * 60)) % (24 * 60);
    char s[8];
    std::snprintf(s, sizeof s, "%02d:%02d", minutos / 60, minutos % 60);
    return s;
}

// A local static is built on first use, so a registration made during the static initialisation of
// another unit still finds a constructed map.
std::map<std::string, TCriaTela> &Registro() {
    static std::map<std::string, TCriaTela> r;
    return r;
}
// Every access to Registro() below holds this mutex. It is not recursive, so code running under it
// must not register or look up a screen.
std::mutex &MutexRegistro() {
    static std::mutex m;
    return m;
}

} // namespace

// Registering a class name again replaces its earlier creator.
void RegisterClass(const std::string &prClasse, TCriaTela prCria) {
    std::lock_guard<std::mutex> l(MutexRegistro());
    Registro()[prClasse] = std::move(prCria);
}
// Erasing a name that is not registered does nothing.
void UnRegisterClass(const std::string &prClasse) {
    std::lock_guard<std::mutex> l(MutexRegistro());
    Registro().erase(prClasse);
}
// Returns null when no screen is registered under the name, so the caller has to test the result.
std::unique_ptr<TfrPadraoCalc_Individual> CriaTelaCalculo(const std::string &prClasse, TComponent *prOwner) {
    TCriaTela cria;
    {
        // The lock covers only the lookup, and the creator is copied out. It then runs with the
        // mutex free, so a screen whose construction registers or creates another screen does not
        // deadlock.
        std::lock_guard<std::mutex> l(MutexRegistro());
        auto it = Registro().find(prClasse);
        if (it == Registro().end())
            return nullptr;
        cria = it->second;
    }
    return cria(prOwner);
}
// The names are copied under the lock, so the list stays valid while others register. They come
// out sorted, because the map orders its keys.
std::vector<std::string> TelasCalculoRegistradas() {
    std::lock_guard<std::mutex> l(MutexRegistro());
    std::vector<std::string> n;
    for (const auto &[k, v] : Registro())
        n.push_back(k);
    return n;
}

// Names and captions the controls, lays out the grids and binds the commands. The three manager
// cursors do not exist yet at this point, so nothing called from here may use them; FormCreate
// makes them.
TfrPadraoCalculo_Individual::TfrPadraoCalculo_Individual(TComponent *prOwner) : TfrPadraoCalc_Individual(prOwner) {
    lbReferencia.Name = "lbReferencia";
    lbReferencia.Caption = "Competência:";
    edREFFN.Name = "edREFFN";
    edREFFN.Hint = "Competência do cálculo | F2 - Traz a referência atual / Barra de espaço - Limpa o campo";
    spPlanilhaLancamento.Name = "spPlanilhaLancamento";
    spPlanilhaLancamento.Hint = "Planilha de lançamentos";
    // The button starts disabled and is enabled by AfterGridVerbasEnter. Entering the company,
    // employee or month edit, or leaving the grid, disables it again.
    spPlanilhaLancamento.Enabled = false;
    spPlanilhaLancamento.OnClick = [this] { spPlanilhaLancamentoClick(); };
    lbEstaDemitido.Name = "lbEstaDemitido";
    // A local table row, so that one loop can name and caption the panels through pointers to the
    // members.
    struct P {
        TPainelTexto *p;
        const char *n, *c;
    };
    for (const P &p : std::initializer_list<P>{{&pnSalarioBase, "pnSalarioBase", "0,00"},
                                               {&pnDescFGTS, "pnDescFGTS", "FGTS"},
                                               {&pnBaseFGTS, "pnBaseFGTS", "0,00"},
                                               {&pnValorFGTS, "pnValorFGTS", "0,00"},
                                               {&pnDescSalFam, "pnDescSalFam", "Salário família"},
                                               {&pnBaseSalFam, "pnBaseSalFam", "0,00"},
                                               {&pnValorSalFam, "pnValorSalFam", "0,00"},
                                               {&pnDescRais, "pnDescRais", "Rais"},
                                               {&pnBaseRais, "pnBaseRais", "0,00"},
                                               {&pnValorRais, "pnValorRais", "0,00"}}) {
        p.p->Name = p.n;
        p.p->Caption = p.c;
    }
    pnSalarioBase.Hint = "Salário mensal | Cadastro de colaboradores/contribuintes, no botão dados diários";
    pgcBase.AddPage("tsSindicato", "Sindicato");
    pgcBase.AddPage("tsFerias", "Férias");
    pgcBase.AddPage("tsAfastamentos", "Afastamentos");
    pgcBase.AddPage("tsHistorico", "Histórico");
    // These are the same panels that PaineisAbas lists. A panel added to one list belongs in the
    // other too, or it is neither cleared between employees nor included by VisaoControles.
    for (const P &p : std::initializer_list<P>{{&pnDataAdm, "pnDataAdm", ""},
                                               {&pnAnosAdm, "pnAnosAdm", ""},
                                               {&pnIniAdicTempServ, "pnIniAdicTempServ", ""},
                                               {&pnAnosTempServ, "pnAnosTempServ", ""},
                                               {&pnFimPrazo1, "pnFimPrazo1", ""},
                                               {&pnFimPrazo2, "pnFimPrazo2", ""},
                                               {&pnDataTransferencia, "pnDataTransferencia", ""},
                                               {&pnMensais, "pnMensais", ""},
                                               {&pnSemanais, "pnSemanais", ""},
                                               {&pnDiarias, "pnDiarias", ""},
                                               {&pnFuncao, "pnFuncao", ""},
                                               {&pnDescFuncao, "pnDescFuncao", ""},
                                               {&pnDepSF, "pnDepSF", ""},
                                               {&pnDepIR, "pnDepIR", ""},
                                               {&pnDepSaude, "pnDepSaude", ""},
                                               {&pnFormaPagto, "pnFormaPagto", ""},
                                               {&pnTipoCol, "pnTipoCol", ""},
                                               {&pnPercAdicIns, "pnPercAdicIns", ""},
                                               {&pnIncidAdicIns, "pnIncidAdicIns", ""},
                                               {&pnPercAdicPer, "pnPercAdicPer", ""},
                                               {&pnIncidAdicPer, "pnIncidAdicPer", ""},
                                               {&pnPercAdicNot, "pnPercAdicNot", ""},
                                               {&pnIncidAdicNot, "pnIncidAdicNot", ""},
                                               {&pnCodSind, "pnCodSind", ""},
                                               {&pnDescSind, "pnDescSind", ""},
                                               {&pnMesContrib, "pnMesContrib", ""},
                                               {&pnDataBase, "pnDataBase", "  /  "},
                                               {&pnEstab, "pnEstab", ""},
                                               {&pnINIHORANOTST, "pnINIHORANOTST", ""},
                                               {&pnFIMHORANOTST, "pnFIMHORANOTST", ""}}) {
        p.p->Name = p.n;
        p.p->Caption = p.c;
    }
    // The hints name the registration screen where each value is kept.
    pnDataAdm.Hint = "Data de admissão | Cadastro de colaboradores/contribuintes";
    pnFuncao.Hint = pnDescFuncao.Hint = "Função | Cadastro de colaboradores/contribuintes, no botão dados diários";
    pnCodSind.Hint = pnDescSind.Hint = "Sindicato | Cadastro de sindicatos";
    for (TPainelTexto *p :
         {&pnAnosAdm, &pnAnosTempServ, &pnMensais, &pnSemanais, &pnDiarias, &pnFuncao, &pnDepSF, &pnDepIR, &pnDepSaude,
          &pnPercAdicIns, &pnPercAdicPer, &pnPercAdicNot, &pnMesContrib, &pnEstab})
        p->Alinhamento = "direita";
    pnCodSind.OnClick = [this] { pnCodSindClick(); };
    sgHistoricoCol.Name = "sgHistoricoCol";
    sgHistFerias.Name = "sgHistFerias";
    sgHistAfastamentos.Name = "sgHistAfastamentos";
    sgDadosMedias.Name = "sgDadosMedias";
    sgHistFerias.OnMostraDados = [this](int c, int r, std::string &t, std::string &a) {
        sgHistFeriasMostraDados(c, r, t, a);
    };
    // Columns 5 and 6 are the two day counts laid out in ConfiguraSituacoes.
    sgHistAfastamentos.OnMostraDados = [](int c, int, std::string &, std::string &a) {
        if (c == 5 || c == 6)
            a = "direita";
    };
    sgDadosMedias.OnMostraDados = [this](int c, int r, std::string &t, std::string &a) {
        sgDadosMediasMostraDados(c, r, t, a);
    };
    // While the company or employee edit is empty this only lays out the columns and returns
    // before the query.
    pCarregaDadosHistoricoCol();
    ConfiguraFerias();
    ConfiguraSituacoes();
    ConfiguraMedias();
    RegistraComando("pnCodSind", "clicar", [this](const TArgsComando &) { pnCodSindClick(); });
    // Gives the base class a pointer to this screen's month edit.
    FEditReferencia = &edREFFN;
    // The grid object is dereferenced here, so the base constructor must already have set
    // sgVerbas.
    sgVerbas->OnCongelaVerbaZerada = [this](TStringGrid_Calculo &g, TVerbaGrid &v, bool &c) {
        sgVerbasCongelaVerbaZerada(g, v, c);
    };
    RegistraComando("edREFFN", "entrar", [this](const TArgsComando &) {
        Foco = "edREFFN";
        edREFFNEnter();
    });
    RegistraComando("edREFFN", "sair", [this](const TArgsComando &) { edREFFNExit(); });
    // A command without "texto" empties the edit instead of leaving the old month in place.
    RegistraComando("edREFFN", "alterar", [this](const TArgsComando &a) {
        auto it = a.find("texto");
        edREFFN.SetText(it == a.end() ? "" : it->second.AsString());
    });
    // A command without "indice" passes -1, which InconsistenciasCalcExecuteItem turns away.
    RegistraComando("InconsistenciasCalc", "executar", [this](const TArgsComando &a) {
        auto it = a.find("indice");
        InconsistenciasCalcExecuteItem(it == a.end() ? -1 : int(it->second.AsInt64()));
    });
    RegistraComando("spPlanilhaLancamento", "clicar", [this](const TArgsComando &) { spPlanilhaLancamento.Click(); });
    // The three description panels share one handler and differ only in the kind of base they
    // open.
    for (auto [id, tipo] :
         {std::pair{"pnDescFGTS", TTipoBase::baseFGTS}, std::pair{"pnDescSalFam", TTipoBase::baseSalFamilia},
          std::pair{"pnDescRais", TTipoBase::baseRais}}) {
        // A plain copy, because a lambda cannot capture a structured binding in C++17.
        const TTipoBase t = tipo;
        // The totals are rebuilt on every click, before the detail of the chosen base opens.
        RegistraComando(id, "clicar", [this, t](const TArgsComando &) {
            pMontaBasesTotais();
            pChamaBaseImpostos(t);
        });
    }
    // The employee edit's events: the entering ones empty the red note and close the spreadsheet.
    RegistraComando("edCODEMP", "entrar", [this](const TArgsComando &) {
        Foco = "edCODEMP";
        edCODEMPEnter();
        spPlanilhaLancamento.Enabled = false;
        lbEstaDemitido.Caption.clear();
    });
    RegistraComando("edCODCOL", "entrar", [this](const TArgsComando &) {
        Foco = "edCODCOL";
        edCODCOLEnter();
        spPlanilhaLancamento.Enabled = false;
        lbEstaDemitido.Caption.clear();
    });
    // The grid's own exit runs first. If the grid still holds the focus afterwards, the focus is
    // moved to the employee or company edit.
    RegistraComando("sgVerbas", "sair", [this](const TArgsComando &) {
        sgVerbasExit();
        spPlanilhaLancamento.Enabled = false;
        if (GridFocado())
            FocoColaboradorOuEmpresa();
    });
}

// Defined here, where the manager headers are included, so the owning pointers see complete types
// when they delete.
TfrPadraoCalculo_Individual::~TfrPadraoCalculo_Individual() = default;

// Creates the cursors the other methods rely on, then puts the screen in its empty state. The base
// class runs first. Each manager is created without an owner and belongs to the pointer that
// receives it.
void TfrPadraoCalculo_Individual::FormCreate() {
    TfrPadraoCalc_Individual::FormCreate();
    // While false, PodeEntrarGrid refuses months after a dismissal or outside a transfer; when
    // true, it only shows the red note. This call resets it, so a descendant that wants true has
    // to set it after calling this method.
    FPermiteDemitidos = false;
    FDAORescisao.reset(TRescisaoMGR::CreateMgr(nullptr));
    FDAOTransCol.reset(TTransColMGR::CreateMgr(nullptr));
    FDAOColab.reset(TRH_COLCONMGR::CreateMgr(nullptr));
    // The edit starts on the screen's current month, written with a slash.
    edREFFN.Text = TDateTime_JOV::GetRefComBarras(RefMicroTela());
    MontaInterfaceCalculo();
    ZeraBases();
    // Reset here as well, so a descendant that skips the intermittent contract check has to clear
    // it after this call.
    FVerificaIntermitente = true;
}

// --- the month ---------------------------------------------------------------------------------------------

int TfrPadraoCalculo_Individual::ReferenciaDoEdit() const {
    // Gives the month as yyyymm: "03/2024" in a reference edit is 202403. Empty text is 0 for
    // every kind of edit, and callers treat 0 as no month.
    const std::string t = Trim(edREFFN.Text);
    if (t.empty())
        return 0;
    int64_t a = 0, m = 0;
    switch (edREFFNTipo) {
    case TTipoData::tdAno:
        // A year edit stands for its December: "2023" gives 202312.
        return TextToInt64(t, a) ? int(a) * 100 + 12 : 0;
    case TTipoData::tdReferencia: {
        // Needs a slash, a number on each side and a month from 1 to 12. "13/2024" and "032024"
        // both give 0.
        const size_t b = t.find('/');
        if (b == std::string::npos || !TextToInt64(t.substr(0, b), m) || !TextToInt64(t.substr(b + 1), a) || m < 1 ||
            m > 12)
            return 0;
        return int(a * 100 + m);
    }
    default: {
        // Date edits use the month of their date. For day, month and day/month edits DataDoEdit is
        // null, so the screen's current month is used; an unreadable date falls back to it in the
        // same way rather than giving 0.
        const TDateTime d = DataDoEdit();
        return d.IsNull() ? RefMicroTela() : d.Referencia();
    }
    }
}

// The date typed in either kind of date edit; null for the other kinds and for text that does not
// parse.
TDateTime TfrPadraoCalculo_Individual::DataDoEdit() const {
    if (edREFFNTipo != TTipoData::tdDataBrasil && edREFFNTipo != TTipoData::tdDataInteiro)
        return TDateTime();
    const auto d = ParseDate(Trim(edREFFN.Text));
    return d ? *d : TDateTime();
}

// Here the calculated month is the month of the edit. Some methods call ReferenciaDoEdit directly,
// so a change to only one of the two makes their checks disagree.
int TfrPadraoCalculo_Individual::fReferenciaCalculo() { return ReferenciaDoEdit(); }

// Gives a quoted SQL date for the last day of the calculated month: 202402 gives 29 February 2024.
// The result goes straight into the text of GetSqlHistorico.
std::string TfrPadraoCalculo_Individual::GetDataHistorico() {
    const int ref = fReferenciaCalculo();
    // Without a month there is nothing to encode; pCarregaDadosHistoricoCol returns before it
    // would build a query with this value.
    if (!ref)
        return "''";
    const TDateTime d = TDateTime::EncodeDate(ref / 100, ref % 100, DaysInMonth(ref / 100, ref % 100));
    return SqlDate(d); // quoted already
}

// First day of the period tested for a calculation lock; null when the text cannot be read. Parts
// the edit lacks come from the screen's month. With 202405 on screen, a day edit "10" gives
// 10/05/2024 and a month edit "3" gives 01/03/2024.
TDateTime TfrPadraoCalculo_Individual::GetDataInicioBloqCalc() {
    const int micro = RefMicroTela(), anoMicro = micro / 100, mesMicro = micro % 100;
    const std::string t = Trim(edREFFN.Text);
    int64_t n = 0;
    switch (edREFFNTipo) {
    case TTipoData::tdDataBrasil:
    case TTipoData::tdDataInteiro:
        return DataDoEdit();
    case TTipoData::tdDia:
        return TextToInt64(t, n) ? TDateTime::EncodeDate(anoMicro, mesMicro, int(n)) : TDateTime();
    case TTipoData::tdMes:
        return TextToInt64(t, n) ? TDateTime::EncodeDate(anoMicro, int(n), 1) : TDateTime();
    case TTipoData::tdAno:
        // A year edit keeps the screen's month: "2023" with 202405 on screen gives 01/05/2023.
        // ReferenciaDoEdit reads the same text as December.
        return TextToInt64(t, n) ? TDateTime::EncodeDate(int(n), mesMicro, 1) : TDateTime();
    case TTipoData::tdReferencia: {
        const int r = ReferenciaDoEdit();
        return r ? TDateTime::EncodeDate(r / 100, r % 100, 1) : TDateTime();
    }
    // The day comes before the slash and the month after it; the year is the screen's.
    case TTipoData::tdDiaMes: {
        const size_t b = t.find('/');
        int64_t m = 0;
        return b != std::string::npos && TextToInt64(t.substr(0, b), n) && TextToInt64(t.substr(b + 1), m)
                   ? TDateTime::EncodeDate(anoMicro, int(m), int(n))
                   : TDateTime();
    }
    }
    // Reached only for a kind of edit that the switch does not name.
    return TDateTime::Today();
}

// Last day of the same period. Month, year and reference edits cover a whole month, so "02/2024"
// runs from 01/02/2024 to 29/02/2024; the other kinds cover the single day returned as the start.
TDateTime TfrPadraoCalculo_Individual::GetDataFimBloqCalc() {
    const TDateTime inicio = GetDataInicioBloqCalc();
    // An unreadable edit stays null in both ends, so no date is built from the parts of a null
    // one.
    if (inicio.IsNull())
        return inicio;
    switch (edREFFNTipo) {
    case TTipoData::tdMes:
    case TTipoData::tdAno:
    case TTipoData::tdReferencia:
        return TDateTime::EncodeDate(inicio.Year(), inicio.Month(), DaysInMonth(inicio.Year(), inicio.Month()));
    default:
        return inicio;
    }
}

// --- before loading -------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::BeforeOnLoadOrExecuteCalculo(bool &prPodeCarregar) {
    // The flag is only ever lowered here, so a refusal made by another check before this one
    // stands. The message follows the kind of edit: year, month or date.
    if (!edREFFN.HasValue()) {
        SetFocus(edREFFN.Name);
        prPodeCarregar = false;
        DlgWarOk(edREFFNTipo == TTipoData::tdAno          ? "Ano não informado!"
                 : edREFFNTipo == TTipoData::tdReferencia ? "Competência não informada!"
                                                          : "Data não informada!");
    }
}

void TfrPadraoCalculo_Individual::BeforeOnLoadCalculo(bool &prPodeCarregar) {
    // The base class may already have refused; what follows never raises the flag again. An empty
    // month is refused silently here, as BeforeOnLoadOrExecuteCalculo is the one that shows the
    // message.
    TfrPadraoCalc_Individual::BeforeOnLoadCalculo(prPodeCarregar);
    if (!edREFFN.HasValue()) {
        prPodeCarregar = false;
        return;
    }
    // The grid receives its three keys before the load, so it works on the employee and month on
    // screen and not on the previous ones.
    sgVerbas->Empresa = edCODEMP.AsInteger();
    sgVerbas->Colaborador = edCODCOL.AsInteger();
    sgVerbas->RefCalculo = fReferenciaCalculo();
}

void TfrPadraoCalculo_Individual::BeforeGridVerbasEnter(bool &prPodeEntrarGridVerbas) {
    // When the base class refuses, the method stops at once and no second message appears.
    TfrPadraoCalc_Individual::BeforeGridVerbasEnter(prPodeEntrarGridVerbas);
    if (!prPodeEntrarGridVerbas)
        return;
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), micro = RefMicroTela();
    // An employee counts as existing when found among the contracts or, failing that, among the
    // terminations. Both searches use the screen's month, not the typed one. The second runs only
    // if the first fails, so FDAORescisao may still be on an older row afterwards.
    if (!FDAOColab->Search_Calculo_Individual(emp, col, micro) && !FDAORescisao->Search_Calc_Ind2(emp, col, micro)) {
        prPodeEntrarGridVerbas = false;
        DlgInfOk("Colaborador/contribuinte não existe!");
        return;
    }
    // The grid calculates the employee and month on screen.
    sgVerbas->Empresa = emp;
    sgVerbas->Colaborador = col;
    sgVerbas->RefCalculo = fReferenciaCalculo();
}

// The only place here that enables the spreadsheet button, so it can be used only once the grid
// has been entered.
void TfrPadraoCalculo_Individual::AfterGridVerbasEnter() {
    TfrPadraoCalc_Individual::AfterGridVerbasEnter();
    spPlanilhaLancamento.Enabled = true;
}

// Besides answering, the search leaves FDAORescisao on the termination found. PodeEntrarGrid reads
// the date from that row straight afterwards, so no other search on this cursor may come between.
bool TfrPadraoCalculo_Individual::ColaboradorJaFoiDemitido() {
    return FDAORescisao->Search_Calc_Ind2(edCODEMP.AsInteger(), edCODCOL.AsInteger(), ReferenciaDoEdit());
}

// The form of the warning that does not block: it is used where the calculation may go on although
// the month lies outside the employee's time in the company.
void TfrPadraoCalculo_Individual::MostraNotaVermelha(const std::string &prTexto, TDateTime prData) {
    lbEstaDemitido.Caption = prTexto + DataBr(prData);
    lbEstaDemitido.Cor = "red";
}

// Decides whether the calculated month fits the employee's time in the company. The tests run in a
// fixed order: transfer out, dismissal, transfer in, admission. The first that applies to the
// employee settles the answer and the later ones are not reached. The red note of the previous
// employee is cleared before the tests.
bool TfrPadraoCalculo_Individual::PodeEntrarGrid() {
    // A flag for one use: it blocks a single entry and clears itself, so the next attempt goes
    // through the normal tests.
    if (FBloqueiaEntradaGridQuandoErraSenha) {
        FBloqueiaEntradaGridQuandoErraSenha = false;
        return false;
    }
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger();
    FDAOTransCol->Select_Calc_Ind_Novo(emp, 0);
    lbEstaDemitido.Caption.clear();
    lbEstaDemitido.Cor.clear();
    const int ref = fReferenciaCalculo();
    // Shows the reason, returns the focus to the employee and always gives false, so a test can
    // refuse in one statement.
    auto recusa = [this](const std::string &prTexto) {
        DlgInfOk(prTexto);
        SetFocus("edCODCOL");
        return false;
    };
    // The transfers of the company: out of it, and into it.
    bool saida = false, entrada = false;
    TDateTime dataSaida, dataEntrada;
    TTransColMGR &t = *FDAOTransCol;
    // One pass finds both directions; the first matching row of each kind is kept and later ones
    // are ignored.
    for (t.First(); !t.Eof(); t.Next()) {
        if (!saida && t.FN("BDCODEMPORIG").AsInteger() == emp && t.FN("BDCODCOLORIG").AsInteger() == col) {
            saida = true;
            dataSaida = t.FN("BDDATATRFORIG").AsDateTime();
        }
        const bool destino = t.FN("BDCODEMPDEST").AsInteger() == emp && t.FN("BDCODCOLDEST").AsInteger() == col;
        // A row of this same employee also counts as an arrival when its transfer date falls after
        // the calculated month: 10/05/2024 against 202404, for example.
        const bool chegouDepois = t.FN("BDCODEMP").AsInteger() == emp && t.FN("BDCODCOL").AsInteger() == col &&
                                  !t.FN("BDDATATRFCOL").IsNull() &&
                                  t.FN("BDDATATRFCOL").AsDateTime().Referencia() > ref;
        if (!entrada && (destino || chegouDepois)) {
            entrada = true;
            // The date kept with the employee is preferred; the date of the destination row serves
            // when that one is null.
            dataEntrada =
                t.FN("BDDATATRFCOL").IsNull() ? t.FN("BDDATATRFDEST").AsDateTime() : t.FN("BDDATATRFCOL").AsDateTime();
        }
    }
    if (saida) {
        // The last day in the company is the day before the transfer.
        const TDateTime ultimo = dataSaida - 1;
        // For a year edit the month comes from fReferenciaCalculo, for the other kinds from the
        // edit itself.
        const int refTeste = edREFFNTipo == TTipoData::tdAno ? ref : ReferenciaDoEdit();
        // The test is by whole month. A transfer dated 01/05/2024 makes 30/04/2024 the last day,
        // so 202404 is accepted and 202405 is not. With a transfer on 15/05/2024 the last day is
        // 14/05/2024, and 202405 is still accepted.
        if (ultimo.Referencia() < refTeste) {
            // A PLR calculation is let through after a transfer even when former employees are not
            // permitted; the dismissal test below has no such exception.
            if (GetTipoCalculo() == TTipoCalculoRH::tcalcPLR || FPermiteDemitidos)
                MostraNotaVermelha("Transferido em: ", ultimo);
            else
                return recusa("Esse colaborador/contribuinte foi transferido da empresa (" + DataBr(ultimo) + ")");
        }
        // Once a transfer out is found, the dismissal, arrival and admission tests are not made.
        return true;
    }
    if (ColaboradorJaFoiDemitido()) {
        const TDateTime d = FDAORescisao->GetDATARESCISAO();
        // The month of the dismissal itself can still be calculated: for one on 15/03/2024, 202403
        // passes and 202404 is stopped or marked.
        if (d.Referencia() < ref) {
            if (FPermiteDemitidos)
                MostraNotaVermelha("Demitido em: ", d);
            else
                return recusa("Esse colaborador/contribuinte já foi desligado da empresa (" + DataBr(d) + ")");
        }
        return true;
    }
    if (entrada) {
        // The month of arrival is accepted: for a transfer on 10/05/2024, 202405 passes and 202404
        // is stopped or marked.
        if (ref < dataEntrada.Referencia()) {
            if (FPermiteDemitidos)
                MostraNotaVermelha("Transferido em: ", dataEntrada);
            else
                return recusa("Esse colaborador/contribuinte foi transferido para esta empresa em (" +
                              DataBr(dataEntrada) + ")");
        }
        return true;
    }
    // Reached only by an employee with no transfer or dismissal found. A month before the
    // admission is refused even when FPermiteDemitidos is set. An employee not found here passes,
    // and BeforeGridVerbasEnter is the one that reports it.
    if (FDAOColab->Search_Calculo_Individual(emp, col, RefMicroTela())) {
        const TDateTime adm = FDAOColab->FN("BDDATAADMCOL").AsDateTime();
        if (!adm.IsNull() && ref < adm.Referencia())
            return recusa("A data de admissão é posterior a competência do cálculo (" + DataBr(adm) + ")");
    }
    return true;
}

void TfrPadraoCalculo_Individual::edCODCOLExit(int prTeclaSaida, int prShift) {
    // The base class handles the exit first, so the check below works on the employee code as it
    // stands after that.
    TfrPadraoCalc_Individual::edCODCOLExit(prTeclaSaida, prShift);
    // The in-memory conditions come first, so the contract is only queried when the answer
    // matters. Vacation calculations are exempt from the check.
    if (edCODCOL.HasValue() && FVerificaIntermitente && GetTipoCalculo() != TTipoCalculoRH::tcalcFerias &&
        FDAOColab->IsIntermitente(edCODEMP.AsInteger(), edCODCOL.AsInteger(), 0, 0)) {
        DlgInfOk("Este colaborador possui contrato intermitente,\rportanto deverá ser utilizado o modelo de cálculo "
                 "específico de intermitente!");
        SetFocus("edCODCOL");
    }
}

// Changing the month would leave the spreadsheet tied to the old one, so it stays closed until the
// grid is entered again.
void TfrPadraoCalculo_Individual::edREFFNEnter() { spPlanilhaLancamento.Enabled = false; }

void TfrPadraoCalculo_Individual::edREFFNExit() {
    // Leaving with Esc, or before company and employee are filled, must not start a load or a
    // calculation.
    if (FTeclouEsc || !edCODEMP.HasValue() || !edCODCOL.HasValue())
        return;
    OnLoadOrExecuteCalculo();
}

// --- navigation ---------------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::CarregaFolhaBotoes() {
    // Copies the employee from the current row of FDAOColab, so it may be called only right after
    // a navigation search that succeeded. The edit has to be filled before OnLoadCalculo, because
    // the load reads the employee from it.
    edCODCOL.Text = std::to_string(FDAOColab->FN("BDCODCOL").AsInteger());
    edCODCOL.Descricao = FDAOColab->FN("BDNOMCOL").AsString();
    OnLoadCalculo();
    // Set after the load, so that both buttons end up disabled whatever the load did to them.
    spExcluir.Enabled = false;
    spRecalcularFolha.Enabled = false;
}

void TfrPadraoCalculo_Individual::PrimeiroRegistro() {
    // The buttons are set before the search, so they show the start of the list even when the
    // search finds no one.
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = false;
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = true;
    if (FDAOColab->Search_Calculo_Individual_First(edCODEMP.AsInteger(), edCODCOL.AsInteger(), RefMicroTela()))
        CarregaFolhaBotoes();
}

void TfrPadraoCalculo_Individual::UltimoRegistro() {
    // The mirror of PrimeiroRegistro: the buttons are set for the end of the list whatever the
    // search gives.
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = true;
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = false;
    if (FDAOColab->Search_Calculo_Individual_Last(edCODEMP.AsInteger(), edCODCOL.AsInteger(), RefMicroTela()))
        CarregaFolhaBotoes();
}

void TfrPadraoCalculo_Individual::ProximoRegistro() {
    const int emp = edCODEMP.AsInteger();
    // When there is no next employee, the one on screen stays loaded.
    if (FDAOColab->Search_Calculo_Individual_Next(emp, edCODCOL.AsInteger(), RefMicroTela()))
        CarregaFolhaBotoes();
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = true;
    // Asked after the load, because edCODCOL then holds the employee just shown. Asked earlier, it
    // would test the previous one and the forward buttons would go off one step late.
    const bool ultimo = FDAOColab->GetUltimoColaborador(emp, edCODCOL.AsInteger(), ReferenciaDoEdit());
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = !ultimo;
}

void TfrPadraoCalculo_Individual::RegistroAnterior() {
    const int emp = edCODEMP.AsInteger();
    // With no earlier employee the method leaves without touching the buttons, unlike
    // ProximoRegistro.
    if (!FDAOColab->Search_Calculo_Individual_Prior(emp, edCODCOL.AsInteger(), ReferenciaDoEdit()))
        return;
    spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = true;
    spProximoRegistro.Enabled = spUltimoRegistro.Enabled = true;
    CarregaFolhaBotoes();
    // As in ProximoRegistro, this has to follow the load, so that it tests the employee now on
    // screen.
    if (FDAOColab->GetPrimeiroColaborador(emp, edCODCOL.AsInteger(), ReferenciaDoEdit()))
        spPrimeiroRegistro.Enabled = spRegistroAnterior.Enabled = false;
}

// --- after a calculation ------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::pFimContabilizacao() {
    // The base class finishes first, then the warning about multiple-employment launches is added
    // to its list.
    TfrPadraoCalc_Individual::pFimContabilizacao();
    const int ref = fReferenciaCalculo();
    // The warning applies from March 2020 on: 202002 returns and 202003 continues. A missing month
    // is 0 and returns here too, so the query always has a month.
    if (ref <= 202002)
        return;
    std::unique_ptr<TRHF_COLCON_MVINCMGR> mv(TRHF_COLCON_MVINCMGR::CreateMgr(nullptr));
    mv->Select_Lanc_INSS_Ignorado("BDCODEMP = " + std::to_string(edCODEMP.AsInteger()),
                                  "BDCODCOL = " + std::to_string(edCODCOL.AsInteger()), ref);
    // One warning is added however many launches are found, and it carries the keys of the first
    // row. InconsistenciasCalcExecuteItem uses those keys to open the launch.
    if (!mv->Eof())
        InconsistenciasCalc.Add_Atencao(
            "O colaborador possui lançamento de múltiplos vínculos com categoria eSocial de contribuinte/autônomo, "
            "este "
            "lançamento não é mais necessário devido alterações do eSocial. Informe a data fim neste lançamento.",
            true,
            TDadosInconsMV{mv->FN("BDCODEMP").AsInteger(), mv->FN("BDCODCOL").AsInteger(),
                           mv->FN("BDCODMV").AsInteger()},
            {}, "", "");
}

void TfrPadraoCalculo_Individual::InconsistenciasCalcExecuteItem(int prIndice) {
    const auto &itens = InconsistenciasCalc.Itens();
    // The index comes from a screen command and may be -1, or lie past the end of a list that has
    // since changed.
    if (prIndice < 0 || prIndice >= int(itens.size()))
        return;
    const std::any &o = itens[size_t(prIndice)].Objeto;
    // The type stored in the item chooses the form to open, and the item itself is passed on as
    // its parameter. An item with no object, or one of another type, does nothing.
    if (o.type() == typeid(TDadosInconsMV))
        TPackagesUtil::CarregaFormParamsObj("TfrLancamentoMultiplosVinculos", this, {o});
    else if (o.type() == typeid(TDadosInconsOrgMV))
        TPackagesUtil::CarregaFormParamsObj("TfrOrganizaMultiplosVinculosTreeView", this, {o});
}

// --- the spreadsheet and zeroing a launched item ---------------------------------------------------------

void TfrPadraoCalculo_Individual::CarregaPlanilhaLancamentos() {
    // The state of the button is tested here too, so a call that does not come through a click
    // follows the same rule.
    if (!spPlanilhaLancamento.Visible || !spPlanilhaLancamento.Enabled)
        return;
    TDateTime data;
    const std::string t = Trim(edREFFN.Text);
    // Finds the day on which the spreadsheet opens: "2023" in a year edit gives 01/12/2023,
    // "03/2024" gives 01/03/2024 and a date edit gives its own date. Text that does not parse
    // gives a null date, which is handled next.
    if (edREFFNTipo == TTipoData::tdAno)
        data = ParseDate("01/12/" + t).value_or(TDateTime());
    else if (edREFFNTipo == TTipoData::tdDataBrasil || edREFFNTipo == TTipoData::tdDataInteiro)
        data = DataDoEdit();
    else
        data = ParseDate("01/" + t).value_or(TDateTime());
    // The spreadsheet does not open on a day before the admission. With an admission on
    // 15/03/2024, the month 03/2024 first gives 01/03/2024 and is moved to 15/03/2024. A null date
    // is replaced by the admission as well.
    if (FDAOColab->Search_Calculo_Individual(edCODEMP.AsInteger(), edCODCOL.AsInteger(), RefMicroTela())) {
        const TDateTime adm = FDAOColab->FN("BDDATAADMCOL").AsDateTime();
        if (data.IsNull() || (!adm.IsNull() && data.DateNumber() < adm.DateNumber()))
            data = adm;
    }
    // The parameters go by position: company, employee, date.
    TPackagesUtil::CarregaFormParamsObj(GetFormPlanilha(), sgVerbas,
                                        {edCODEMP.AsInteger(), edCODCOL.AsInteger(), data});
}

void TfrPadraoCalculo_Individual::sgVerbasCongelaVerbaZerada(TStringGrid_Calculo &, TVerbaGrid &prVerba,
                                                             bool &prContinua) {
    const int origem = static_cast<int>(prVerba.FOrVerba);
    // Only these four origins ask the question. An item of another origin is zeroed without a
    // prompt, and prContinua keeps the value it came with.
    if (origem != 7 && origem != 8 && origem != 9 && origem != 18)
        return;
    const int r =
        MessageDlgJOV("Esta verba está lançada na planilha de lançamentos.\rO que fazer?", TTipoMensagem::tmConfirmacao,
                      {{"Apenas zerar a verba no cálculo", mrYes},
                       {"Zerar a verba e apagar da planilha", mrOk},
                       {"Cancelar", mrCancel}});
    // Zeroes the item in the calculation and leaves its launch in place.
    if (r == mrYes)
        return;
    // Any other answer than the two zeroing ones cancels, so nothing is deleted unless it was
    // chosen outright.
    if (r != mrOk) {
        prContinua = false;
        return;
    }
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), ref = fReferenciaCalculo();
    // Launches of origin 9 are deleted through one manager, the other three origins through
    // another. The two DeleteLanc calls take the item and the month in opposite order, and a swap
    // would aim at the wrong launch.
    if (origem == 9) {
        std::unique_ptr<TVerbasPrepFNMGR> m(TVerbasPrepFNMGR::CreateMgr(nullptr));
        m->DeleteLanc(emp, col, prVerba.FCodVerba, ref);
    } else {
        std::unique_ptr<TPlanLancMGR> m(TPlanLancMGR::CreateMgr(nullptr));
        m->DeleteLanc(emp, col, ref, prVerba.FCodVerba);
    }
}

// --- bases -----------------------------------------------------------------------------------------------------

void TfrPadraoCalculo_Individual::CarregaBases() {
    // The base class comes first, then the panels added by this class are filled from the totals
    // in FBasesFolha.
    TfrPadraoCalc_Individual::CarregaBases();
    pnSalarioBase.Caption = Mascara(FBasesFolha.FSalarioBase);
    pnBaseFGTS.Caption = Mascara(FBasesFolha.SumBasesFGTS());
    pnValorFGTS.Caption = Mascara(FBasesFolha.SumValoresFGTS());
    pnBaseSalFam.Caption = Mascara(FBasesFolha.FBaseSalFam);
    pnValorSalFam.Caption = Mascara(FBasesFolha.FValorSalFam);
    pnBaseRais.Caption = Mascara(FBasesFolha.FBaseRais);
}

void TfrPadraoCalculo_Individual::ZeraBases() {
    TfrPadraoCalc_Individual::ZeraBases();
    // The panels reset are the ones CarregaBases writes, so no figure of the previous employee
    // remains.
    for (TPainelTexto *p : {&pnSalarioBase, &pnBaseFGTS, &pnValorFGTS, &pnBaseSalFam, &pnValorSalFam, &pnBaseRais})
        p->Caption = "0,00";
    // Clearing the bases also clears the information tabs.
    LimpaOutrasInformacoes();
}

void TfrPadraoCalculo_Individual::LimpaOutrasInformacoes() {
    TfrPadraoCalc_Individual::LimpaOutrasInformacoes();
    Desativa_Atencao("tsFerias");
    Desativa_Atencao("tsAfastamentos");
    // Covers the whole list, pnDataBase included, which is why its empty date mask is put back
    // after the loop.
    for (TPainelTexto *p : PaineisAbas())
        p->Caption.clear();
    pnDataBase.Caption = "  /  ";
    // The union stays closed to clicks until pCarregaDadosSindicatos finds a code other than zero.
    pnCodSind.Clicavel = FClickSindicato = false;
    // Each grid goes back to its heading and one line, which is then emptied. The history grid is
    // not in the list; pCarregaDadosHistoricoCol lays it out again on each load.
    for (TStringGrid_Exibicao_JOV *g : {&sgHistFerias, &sgHistAfastamentos, &sgDadosMedias}) {
        g->SetRowCount(2);
        g->LimpaLinhas();
    }
    // Runs last, when the panels and grids above are already empty.
    AfterLimpaOutrasInformacoes();
}

void TfrPadraoCalculo_Individual::CarregaOutrasInformacoes() {
    TfrPadraoCalc_Individual::CarregaOutrasInformacoes();
    // Runs after the base class has loaded its own information.
    AfterCarregaOutrasInformacoes();
}

void TfrPadraoCalculo_Individual::CarregaAbaBases(const std::string &prAba) {
    TfrPadraoCalc_Individual::CarregaAbaBases(prAba);
    // These two tabs share a loader, as both show fields of the same contract row; the tab name
    // selects which fields are written. A name not listed here only gets what the base class does
    // with it.
    if (prAba == "tsAdmissionais" || prAba == "tsCalculo")
        pCarregaDadosAdmissionais(prAba);
    else if (prAba == "tsFerias")
        pCarregaDadosFerias();
    else if (prAba == "tsCadastrais")
        pCarregaDadosCadastrais();
    else if (prAba == "tsAfastamentos")
        pCarregaDadosSituacoes();
    else if (prAba == "tsSindicato")
        pCarregaDadosSindicatos();
    else if (prAba == "tsHistorico")
        pCarregaDadosHistoricoCol();
}

// --- the information tabs ---------------------------------------------------------------------------------
// The tabs of the form resource frPadraoCalculo_Individual beside the grid: each loads when it becomes active.

namespace {

// The null test keeps a missing date blank instead of letting DataBr print the parts of a null
// one.
std::string DataOuVazio(const TField &f) { return f.IsNull() ? "" : DataBr(f.AsDateTime()); }
std::string TextoOuVazio(const TField &f) { return f.IsNull() ? "" : f.AsString(); }
//! A time of day as "hh:mm"; "  :  " when none or midnight.
std::string HoraOuVazio(const TField &f) {
    if (f.IsNull())
        return "  :  ";
    const std::string h = HoraMinuto(f.AsDateTime());
    return h == "00:00" ? "  :  " : h;
}
// Expects a valid yyyymm and does not test for 0, so callers check first: 202402 gives 29/02/2024.
TDateTime UltimoDia(int prRef) {
    return TDateTime::EncodeDate(prRef / 100, prRef % 100, DaysInMonth(prRef / 100, prRef % 100));
}
//! An enumeration stored by ordinal, or by its initial letter for the sex ("F", "M").
int Ordinal(const TField &f) {
    // "F" gives 0, "M" gives 1 and a number gives itself. Null, blank or other text gives -1,
    // which is passed on to the name lookups.
    const std::string t = UpperCase(Trim(f.IsNull() ? "" : f.AsString()));
    if (t == "F")
        return 0;
    if (t == "M")
        return 1;
    int64_t n = -1;
    return TextToInt64(t, n) ? int(n) : -1;
}

} // namespace

// The panels of the tabs in one list, used both to clear them and to include them in the view. The
// pointers are to members of this screen and are valid only while it lives.
std::vector<TPainelTexto *> TfrPadraoCalculo_Individual::PaineisAbas() {
    return {&pnDataAdm,      &pnAnosAdm,           &pnIniAdicTempServ, &pnAnosTempServ, &pnFimPrazo1,
            &pnFimPrazo2,    &pnDataTransferencia, &pnMensais,         &pnSemanais,     &pnDiarias,
            &pnFuncao,       &pnDescFuncao,        &pnDepSF,           &pnDepIR,        &pnDepSaude,
            &pnFormaPagto,   &pnTipoCol,           &pnPercAdicIns,     &pnIncidAdicIns, &pnPercAdicPer,
            &pnIncidAdicPer, &pnPercAdicNot,       &pnIncidAdicNot,    &pnCodSind,      &pnDescSind,
            &pnMesContrib,   &pnDataBase,          &pnEstab,           &pnINIHORANOTST, &pnFIMHORANOTST};
}

TDateTime TfrPadraoCalculo_Individual::UltimoDiaReferencia() {
    if (edREFFNTipo == TTipoData::tdAno) {
        int64_t ano = 0;
        // A year edit gives the end of January here: "2023" is 31/01/2023, while ReferenciaDoEdit
        // gives 202312 for the same text.
        return TextToInt64(Trim(edREFFN.Text), ano) ? UltimoDia(int(ano) * 100 + 1) : TDateTime();
    }
    const int ref = ReferenciaDoEdit();
    return ref ? UltimoDia(ref) : TDateTime();
}

void TfrPadraoCalculo_Individual::pCarregaDadosAdmissionais(const std::string &prAba) {
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), ref = fReferenciaCalculo();
    // Leaves the panels as they are when a key is missing; the month is tested because UltimoDia
    // below needs a valid one.
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue() || !ref)
        return;
    // Managers local to the call, so loading a tab does not move the FDAOColab row that navigation
    // and the checks use.
    std::unique_ptr<TRH_COLCONMGR> contrato(TRH_COLCONMGR::CreateMgr(nullptr));
    std::unique_ptr<TRH_COL_VINCDIAMGR> vinculo(TRH_COL_VINCDIAMGR::CreateMgr(nullptr));
    if (!contrato->Select_Calc_Ind_Aba_Admissionais(emp, col, ref))
        return;
    vinculo->Select_CalculoIndividual(emp, col, ref);
    TRH_COLCONMGR &c = *contrato;
    // This tab takes only the three pairs of allowance percentage and incidence, and returns
    // before the dependants are queried.
    if (prAba == "tsCalculo") {
        const auto adicional = [&](TPainelTexto &prPerc, TPainelTexto &prIncid, const char *prColPerc,
                                   const char *prColIncid) {
            prPerc.Caption = Trim(TString_JOV::GetMascara(c.FN(prColPerc).AsCurrency(), 8, 2));
            prIncid.Caption = TPreencheCombosRH::GetDescColIncAdic(c.FN(prColIncid).AsInteger());
        };
        adicional(pnPercAdicIns, pnIncidAdicIns, "BDPERCINSALUBCOL", "BDINCIDINSALUBCOL");
        adicional(pnPercAdicPer, pnIncidAdicPer, "BDPERCPERCULCOL", "BDINCIDPERICULCOL");
        adicional(pnPercAdicNot, pnIncidAdicNot, "BDPERCNOTURNOCOL", "BDINCIDNOTURNOCOL");
        return;
    }
    // The dependants: from their registration, or the employee's own number when none is registered.
    std::unique_ptr<TDependentesColMGR> dependentes(TDependentesColMGR::CreateMgr(nullptr));
    dependentes->SelectCalculo_Ind("BDCODEMP = " + std::to_string(emp), "BDCODCOL = " + std::to_string(col), ref);
    int depIR = 0, depSF = 0, depSaude = 0;
    for (dependentes->First(); !dependentes->Eof(); dependentes->Next()) {
        const auto sim = [&](const char *prColuna) {
            // The flags are stored as text, so they are compared without regard to case, and null
            // counts as no.
            return UpperCase(TextoOuVazio(dependentes->FN(prColuna))) == "TRUE";
        };
        // Each comparison adds 0 or 1. A dependant counts from the starting month on: a start of
        // 202405 is left out in 202404. Income tax has a starting month of its own, and the other
        // two counts share one.
        depIR += sim("BDDEPIRDPN") && dependentes->FN("BDREFIRDPN").AsInteger() <= ref;
        depSF += sim("BDSALFAMDPN") && dependentes->FN("BDREFDPN").AsInteger() <= ref;
        depSaude += sim("BDPLANOSAUDEDPN") && dependentes->FN("BDREFDPN").AsInteger() <= ref;
    }
    // Only the wording of the hints depends on this. When no dependant row is found, the loop
    // above leaves the three counts at 0.
    const TOrigemDependente origem =
        dependentes->IsEmpty() ? TOrigemDependente::odCadastroColaborador : TOrigemDependente::odCadastroDependentes;
    const auto dica = [origem](const std::string &prTipo, int prNumero) {
        if (origem != TOrigemDependente::odCadastroColaborador)
            return "Dependentes para " + prTipo + " | Cadastro de dependentes";
        return "Dependentes para " + prTipo +
               " | Cadastro de colaboradores/contribuintes, na aba folha/cálculo, no campo dependentes" +
               (prNumero <= 0 ? " ou no cadastro de dependentes" : "");
    };
    pnDepIR.Caption = std::to_string(depIR);
    pnDepIR.Hint = dica("IR", depIR);
    pnDepSF.Caption = std::to_string(depSF);
    pnDepSF.Hint = dica("Salário família", depSF);
    pnDepSaude.Caption = std::to_string(depSaude);
    pnDepSaude.Hint = "Dependentes para Plano de saúde | Cadastro de dependentes";
    // Years since admission and since the allowance date are measured to the last day of the
    // calculated month and not to today, so an old month shows the same figures whenever it is
    // opened.
    const TDateTime fimDoMes = UltimoDia(ref);
    pnDataAdm.Caption = DataOuVazio(c.FN("BDDATAADMCOL"));
    pnAnosAdm.Caption =
        c.FN("BDDATAADMCOL").IsNull() ? "" : std::to_string(fQtdAnos(c.FN("BDDATAADMCOL").AsDateTime(), fimDoMes));
    pnIniAdicTempServ.Caption = DataOuVazio(c.FN("BDDATAADICCOL"));
    pnAnosTempServ.Caption =
        c.FN("BDDATAADICCOL").IsNull() ? "" : std::to_string(fQtdAnos(c.FN("BDDATAADICCOL").AsDateTime(), fimDoMes));
    pnFimPrazo1.Caption = DataOuVazio(c.FN("BDDATAFIMPRAZO1COL"));
    pnFimPrazo2.Caption = DataOuVazio(c.FN("BDDATAFIMPRAZO2COL"));
    pnDataTransferencia.Caption = DataOuVazio(c.FN("BDDATATRF"));
    // With no position row for the month, the two function panels keep what they had.
    if (!vinculo->Eof()) {
        pnFuncao.Caption = TextoOuVazio(vinculo->FN("BDCODTFUC"));
        pnDescFuncao.Caption = TextoOuVazio(vinculo->FN("BDDESCTFUC"));
    }
    pnMensais.Caption = Trim(TString_JOV::GetMascara(c.FN("BDHORASMENSAISCOL").AsCurrency(), 7, 2));
    pnSemanais.Caption = Trim(TString_JOV::GetMascara(c.FN("BDHORASSEMANAISCOL").AsCurrency(), 7, 2));
    // Daily hours show four decimals and the others two: a day of 7 hours 20 minutes is 7.3333 and
    // would lose precision with two.
    pnDiarias.Caption = Trim(TString_JOV::GetMascara(c.FN("BDHORASDIARIASCOL").AsCurrency(), 7, 4));
}

void TfrPadraoCalculo_Individual::pCarregaDadosCadastrais() {
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue() || !fReferenciaCalculo())
        return;
    // The record and the age are both taken at this date. For a year edit it is 31 January, so
    // "2023" looks for month 1 of 2023.
    const TDateTime data = UltimoDiaReferencia();
    if (data.IsNull())
        return;
    std::unique_ptr<TRH_COLCONMGR> c(TRH_COLCONMGR::CreateMgr(nullptr));
    if (!c->Select_Calc_Ind_Aba_Cadastrais(edCODEMP.AsInteger(), edCODCOL.AsInteger(), data.Year(), data.Month()))
        return;
    pnCodClasse.Caption = TextoOuVazio(c->FN("BDCODCLA"));
    pnDescClasse.Caption = TextoOuVazio(c->FN("BDDESCCLA"));
    // The stored value may be a number or a letter; Ordinal reduces it to the number these lookups
    // take.
    pnFormaPagto.Caption = TPreencheCombosRH::GetNomeFormaPag(Ordinal(c->FN("BDFORMAPAGTOCOL")));
    pnTipoCol.Caption = TPreencheCombosRH::GetNomeTipoCol(Ordinal(c->FN("BDTIPOCOL")));
    pnSexo.Caption = TPreencheCombosRH::GetNomeSexo(Ordinal(c->FN("BDSEXOCOL")));
    pnEmail.Caption = TextoOuVazio(c->FN("BDEMAILCOL"));
    pnDataNasc.Caption = DataOuVazio(c->FN("BDDATANASCCOL"));
    pnIdade.Caption =
        c->FN("BDDATANASCCOL").IsNull() ? "" : std::to_string(fQtdAnos(c->FN("BDDATANASCCOL").AsDateTime(), data));
}

void TfrPadraoCalculo_Individual::ConfiguraFerias() {
    // The order of the columns is fixed: pCarregaDadosFerias fills cells by index and
    // sgHistFeriasMostraDados aligns by index, so moving a column means changing all three.
    sgHistFerias.Configura({{"Início per.aquis.", 85},
                            {"Fim per.aquis.", 85},
                            {"Cód.férias", 58},
                            {"Inicio per.gozo", 85},
                            {"Fim per.gozo", 85},
                            {"Dias férias", 58},
                            {"Abono", 85},
                            {"Dias abono", 85},
                            {"Faltas", 85}},
                           2);
}

void TfrPadraoCalculo_Individual::pCarregaDadosFerias() {
    // The layout and the attention mark are reset before the keys are tested, so a missing month
    // does not leave the mark of the previous employee.
    ConfiguraFerias();
    Desativa_Atencao("tsFerias");
    const int ref = fReferenciaCalculo();
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue() || !ref)
        return;
    std::unique_ptr<TSPFeriasMGR> f(TSPFeriasMGR::CreateMgr(nullptr));
    // The query gets no month, so the grid is not limited to the calculated one; the month only
    // decides the attention mark below.
    f->SelectProcessoCalculo(edCODEMP.AsInteger(), edCODCOL.AsInteger(), "", "");
    // Row 0 is the heading, so data starts at 1 and the grid grows to r + 1 rows before each row
    // is written.
    int r = 1;
    bool atencao = false;
    for (f->First(); !f->Eof(); f->Next(), ++r) {
        sgHistFerias.SetRowCount(r + 1);
        const int abono = f->FN("BDREFPAGABOFE").AsInteger();
        const std::string textos[] = {DataOuVazio(f->FN("BDINIPERAQUISFE")),
                                      DataOuVazio(f->FN("BDFIMPERAQUISFE")),
                                      TextoOuVazio(f->FN("BDCODFE")),
                                      DataOuVazio(f->FN("BDINIPERGOZOFE")),
                                      DataOuVazio(f->FN("BDFIMPERGOZOFE")),
                                      TextoOuVazio(f->FN("BDQTDGOZOFE")),
                                      abono < 1 ? "" : TDateTime_JOV::GetRefComBarras(abono),
                                      TextoOuVazio(f->FN("BDQTDABONOFE")),
                                      TextoOuVazio(f->FN("BDFALTASFE"))};
        for (int c = 0; c < 9; ++c)
            sgHistFerias.SetCells(c, r, textos[c]);
        const auto noMes = [&](const char *prColuna) {
            return !f->FN(prColuna).IsNull() && f->FN(prColuna).AsDateTime().Referencia() == ref;
        };
        // The tab is marked when a vacation starts or ends in the month, or its abono is paid in
        // it. One from 20/04/2024 to 09/05/2024 marks both 202404 and 202405.
        atencao = atencao || noMes("BDINIPERGOZOFE") || noMes("BDFIMPERGOZOFE") || abono == ref;
    }
    if (atencao)
        Ativa_Atencao("tsFerias");
}

void TfrPadraoCalculo_Individual::sgHistFeriasMostraDados(int prColuna, int, std::string &, std::string &prAlin) {
    if (prColuna == 3 || prColuna == 5 || prColuna == 7 || prColuna == 8)
        prAlin = "direita";
}

void TfrPadraoCalculo_Individual::ConfiguraSituacoes() {
    // As with the vacation grid, the loader writes these columns by index, in this order.
    sgHistAfastamentos.Configura({{"Cód.sit.", 58},
                                  {"Situação/afastamento", 200},
                                  {"Data Sefip", 85},
                                  {"Início", 85},
                                  {"Fim", 85},
                                  {"Dias atestado", 70},
                                  {"Dias situação", 70},
                                  {"Estabilidade", 95}},
                                 2);
}

void TfrPadraoCalculo_Individual::pCarregaDadosSituacoes() {
    // Reset before the keys are tested, for the same reason as in pCarregaDadosFerias.
    ConfiguraSituacoes();
    Desativa_Atencao("tsAfastamentos");
    const int ref = fReferenciaCalculo();
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue() || !ref)
        return;
    // An open leave ends, for this test, with the month of the reference edit (January for a year edit).
    const TDateTime fimAberto = UltimoDiaReferencia();
    std::unique_ptr<TSitColMGR> s(TSitColMGR::CreateMgr(nullptr));
    s->getConsultaSituacoes("BDCODEMP = " + std::to_string(edCODEMP.AsInteger()),
                            "BDCODCOL = " + std::to_string(edCODCOL.AsInteger()), ref, true);
    int r = 1;
    bool atencao = false;
    for (s->First(); !s->Eof(); s->Next(), ++r) {
        sgHistAfastamentos.SetRowCount(r + 1);
        const std::string textos[] = {TextoOuVazio(s->FN("BDCODSIT")),       TextoOuVazio(s->FN("BDDESCSIT")),
                                      DataOuVazio(s->FN("BDDATAINISEFIP")),  DataOuVazio(s->FN("BDDATAINISIT")),
                                      DataOuVazio(s->FN("BDDATAFIMSIT")),    TextoOuVazio(s->FN("BDDIASATESTADOAUX")),
                                      TextoOuVazio(s->FN("BDDIASAFASTAUX")), DataOuVazio(s->FN("BDDATAESTAB"))};
        for (int c = 0; c < 8; ++c)
            sgHistAfastamentos.SetCells(c, r, textos[c]);
        const int inicio = s->FN("BDDATAINISIT").AsDateTime().Referencia();
        const int fim =
            s->FN("BDDATAFIMSIT").IsNull() ? fimAberto.Referencia() : s->FN("BDDATAFIMSIT").AsDateTime().Referencia();
        // An overlap test by month: a leave from 20/04/2024 to 10/06/2024 marks 202405, since
        // 202404 is not after it and 202406 is not before it. One leave that overlaps is enough.
        atencao = atencao || (inicio <= ref && fim >= ref);
    }
    if (atencao)
        Ativa_Atencao("tsAfastamentos");
}

void TfrPadraoCalculo_Individual::ConfiguraMedias() {
    // Columns 3 and 7 receive numeric codes, which sgDadosMediasMostraDados turns into text when
    // they are shown.
    sgDadosMedias.Configura({{"Ítens", 55},
                             {"Cód.média", 65},
                             {"Tipo de médias", 200},
                             {"Cálculo", 100},
                             {"Cód.Sit.", 64},
                             {"Afastamento", 200},
                             {"Meses", 60},
                             {"Tipo média férias", 100}},
                            2);
}

void TfrPadraoCalculo_Individual::pCarregaDadosSindicatos() {
    ConfiguraMedias();
    const int ref = fReferenciaCalculo();
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue() || !ref)
        return;
    std::unique_ptr<TSindTrabMGR> u(TSindTrabMGR::CreateMgr(nullptr));
    // With no union found for the month, the panels keep their current content and the grid has
    // only its new layout.
    if (!u->SelectCalculoIndividual(edCODEMP.AsInteger(), edCODCOL.AsInteger(), ref))
        return;
    // Code 0 means no union: the panel stays blank and cannot be clicked. The flag guards the
    // handler and Clicavel the panel, so the two are set together.
    const int codigo = u->FN("BDCODSINTRAB").AsInteger();
    FClickSindicato = codigo != 0;
    pnCodSind.Clicavel = FClickSindicato;
    pnCodSind.Caption = codigo ? std::to_string(codigo) : "";
    pnDescSind.Caption = TextoOuVazio(u->FN("BDDESCSINTRAB"));
    pnMesContrib.Caption = TextoOuVazio(u->FN("BDMESCSST"));
    pnEstab.Caption = TextoOuVazio(u->FN("BDESTABST"));
    const int dataBase = u->FN("BDDATBASEST").AsInteger();
    if (dataBase <= 0)
        pnDataBase.Caption = "  /  ";
    else {
        // Padding to four digits keeps the leading zero that the integer lost: 501 becomes "0501"
        // and is shown as "05/01".
        const std::string d = StrZero(dataBase, 4);
        pnDataBase.Caption = d.substr(0, 2) + "/" + d.substr(2);
    }
    pnINIHORANOTST.Caption = HoraOuVazio(u->FN("BDINIHORANOTST"));
    pnFIMHORANOTST.Caption = HoraOuVazio(u->FN("BDFIMHORANOTST"));
    // A null plan needs "is null", because in SQL an equality with null matches no row.
    const std::string plano =
        u->FN("BDCODPMS").IsNull() ? "BDCODPMS is null" : "BDCODPMS = " + std::to_string(u->FN("BDCODPMS").AsInteger());
    std::unique_ptr<TItensMediasSindMGR> itens(TItensMediasSindMGR::CreateMgr(nullptr));
    itens->Select_Consulta(plano, "");
    int r = 1;
    for (itens->First(); !itens->Eof(); itens->Next(), ++r) {
        sgDadosMedias.SetRowCount(r + 1);
        int c = 0;
        // The fields follow the column order of ConfiguraMedias, and the codes are stored as they
        // are read.
        for (const char *coluna :
             {"BDCODIMS", "BDCODTMS", "BDDESCTMS", "BDTIPOIMS", "BDCODSIT", "BDDESCSIT", "BDMESESIMS", "BDMEDFERIMS"})
            sgDadosMedias.SetCells(c++, r, TextoOuVazio(itens->FN(coluna)));
    }
}

void TfrPadraoCalculo_Individual::sgDadosMediasMostraDados(int prColuna, int, std::string &prTexto,
                                                           std::string &prAlin) {
    if (prColuna == 0 || prColuna == 1 || prColuna == 4 || prColuna == 6)
        prAlin = "direita";
    int64_t n = 0;
    // An empty cell, or one whose text is not a number, is shown unchanged and is not looked up.
    if (prTexto.empty() || !TextToInt64(prTexto, n))
        return;
    // Changes the text handed over for display, so the column shows the description of the code.
    if (prColuna == 3)
        prTexto = TPreencheCombosRH::GetDescTipoMediaSindicato(int(n));
    else if (prColuna == 7)
        prTexto = TSindTrab::getDescMedFer(int(n));
}

void TfrPadraoCalculo_Individual::sgHistQuadHorMostraDados(int prColuna, int, std::string &, std::string &prAlin) {
    if (prColuna == 1)
        prAlin = "direita";
}

void TfrPadraoCalculo_Individual::pnCodSindClick() {
    // Tested here as well, because the click command can arrive while the panel is not clickable.
    if (FClickSindicato)
        TPackagesUtil::CarregaForm("TfrCadSindTrab", this);
}

// pCarregaDadosHistoricoCol reads the columns by position, so the order of the select list must
// not change without it. The outer joins keep a history row that has no matching entry or cost
// centre, and its fields then come back null.
std::string TfrPadraoCalculo_Individual::GetSqlHistorico() {
    // The company and employee are the edits' integers, never their typed text.
    return "select h.bdordem, h.bdcodtpcc, p.bddataentrada, p.bdhoraentrada, cc.bdctalon, cc.bdnomcta  from "
           "SP_QRH_CC_DATA(" +
           std::to_string(edCODEMP.AsInteger()) + "," + std::to_string(edCODCOL.AsInteger()) + "," +
           GetDataHistorico() +
           ") h  left outer join qrhf_emp_tprepfn p on (h.bdcodemp = p.bdcodemp and h.bdcodcol = p.bdcodcol and "
           "h.bdordem = p.bdordem)  left outer join centros_tpcc cc on (cc.bdcodcentro = h.bdcodcentro and "
           "cc.bdcodtpcc = h.bdcodtpcc) ";
}

void TfrPadraoCalculo_Individual::pCarregaDadosHistoricoCol() {
    // The layout is redone before the tests, so the constructor gets its headings from here even
    // though it has no employee yet.
    sgHistoricoCol.Configura({{"Ordem", 55},
                              {"Data entrada", 75},
                              {"Hora entrada", 70},
                              {"Centro de custo", 100},
                              {"Classificação", 74},
                              {"Descrição", 200}},
                             2);
    if (!edCODEMP.HasValue() || !edCODCOL.HasValue() || !fReferenciaCalculo())
        return;
    const auto texto = [](const Variant &v) { return v.IsNull() ? std::string() : v.AsString(); };
    for (const auto &h : ConexaoAtual()->Query(GetSqlHistorico()).rows) {
        // The grid grows first and the row before the last is written. From 2 rows, the first
        // record makes it 3 and goes to row 1, so one blank line always remains at the end.
        sgHistoricoCol.SetRowCount(sgHistoricoCol.RowCount() + 1);
        const int r = sgHistoricoCol.RowCount() - 2;
        sgHistoricoCol.SetCells(0, r, texto(h[0]));
        sgHistoricoCol.SetCells(1, r, h[2].IsNull() ? "" : DataBr(h[2].AsDateTime()));
        sgHistoricoCol.SetCells(2, r, h[3].IsNull() ? "" : HoraMinuto(h[3].AsDateTime()));
        // Positions in the query differ from grid columns: the cost centre code is h[1] but stands
        // in column 3, after the entry date and time.
        sgHistoricoCol.SetCells(3, r, texto(h[1]));
        sgHistoricoCol.SetCells(4, r, texto(h[4]));
        sgHistoricoCol.SetCells(5, r, texto(h[5]));
    }
}

std::string TfrPadraoCalculo_Individual::GetSqlFaltasCol() {
    // Only the year of the month is kept: 202405 gives "2024", and the range built from it runs
    // from 202401 to 202412, with one total for each month that has absences.
    const std::string ano = std::to_string(fReferenciaCalculo() / 100);
    return "select BDREFFAL, cast(sum(BDHORASFAL) as integer) BDTOTAL from QRH_EMP_TFALTAS_ITENS FALTAS where "
           "FALTAS.BDCODEMP = " +
           std::to_string(edCODEMP.AsInteger()) + " and FALTAS.BDCODCOL = " + std::to_string(edCODCOL.AsInteger()) +
           " and FALTAS.BDTIPOFAL = 1 and FALTAS.BDTIPODESCFAL = 0 and FALTAS.BDREFFAL between " + ano + "01 and " +
           ano + "12 group by FALTAS.BDREFFAL order by FALTAS.BDREFFAL";
}

void TfrPadraoCalculo_Individual::VisaoControles(std::vector<TControleVisao> &prControles) {
    // The controls of the base class come first and those of this class are appended in a fixed
    // order. A panel left out of the lists below is not added by this class.
    TfrPadraoCalc_Individual::VisaoControles(prControles);
    prControles.push_back(VisaoPainel(lbReferencia));
    prControles.push_back(VisaoCampo(edREFFN));
    prControles.push_back(VisaoBotao(spPlanilhaLancamento));
    prControles.push_back(VisaoPainel(lbEstaDemitido));
    for (const TPainelTexto *p : {&pnSalarioBase, &pnDescFGTS, &pnBaseFGTS, &pnValorFGTS, &pnDescSalFam, &pnBaseSalFam,
                                  &pnValorSalFam, &pnDescRais, &pnBaseRais, &pnValorRais})
        prControles.push_back(VisaoPainel(*p));
    for (TPainelTexto *p : PaineisAbas())
        prControles.push_back(VisaoPainel(*p));
}

} // namespace folha
