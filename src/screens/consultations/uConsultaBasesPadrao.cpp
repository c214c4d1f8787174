// The load of "Consulta de bases", the filing of the grid's items into the bases other than the IR, the
// total rows, the list views and the export.
#include "screens/consultations/uConsultaBasesPadrao.h"

#include "foundation/uFichaIRRFMGR.h"
#include "foundation/uString_JOV.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uRHF_COLCON_CALCMGR.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <array>

namespace folha {

namespace {

// Describes one section that the filing can open: the list it belongs to, the id by which later
// steps find it with GetItem_ID, and the texts of its heading. An id needs to be unique only
// inside its list; the three detailed IR lists share 24000.
struct TSlot {
    const char *Nome;
    int Lista; //!< index in ListasDoForm
    int Id;
    const char *Caption;
    const char *Descricao;
};

// The order must match the array of lists in ListaDoSlot, which is indexed with these values. A
// new list has to be inserted at the same place in both.
enum { lINSS, lFGTS, lIRRF, lIRRFDet, lIRRFDet13, lIRRFDetFer, lRRA, lRais, lSalFam, lPIS };

// The array size has to follow the number of entries. A larger size would leave rows with a null
// name, which the string comparisons in Slot and ListaDoSlot cannot take.
constexpr std::array<TSlot, 29> Slots{{
    {"wBInssN", lINSS, 1, "INSS", "FOLHA NORMAL"},
    {"wBInss13", lINSS, 20, "INSS", "13º SALÁRIO"},
    {"wBInssFE", lINSS, 30, "INSS", "FÉRIAS"},
    {"wBFgtsN", lFGTS, 10000, "FGTS", "FOLHA NORMAL"},
    {"wBFgts13", lFGTS, 11000, "FGTS", "13º SALÁRIO"},
    {"wBFgtsFE", lFGTS, 12000, "FGTS", "FÉRIAS"},
    {"wBFgtsInd", lFGTS, 13000, "FGTS", "INDENIZADO"},
    {"wBIrrfN", lIRRF, 20000, "IRRF", "FOLHA NORMAL"},
    {"wBIrrf13", lIRRF, 21000, "IRRF", "13º SALÁRIO"},
    {"wBIrrfFE", lIRRF, 22000, "IRRF", "FÉRIAS"},
    {"wBIrrfDS", lIRRF, 220000, "IRRF", "DEDUÇÕES SUBST. PELO DESCONTO SIMPLIFICADO(FOLHA)"},
    {"wBIrrfDS13", lIRRF, 221000, "IRRF", "DEDUÇÕES SUBST. PELO DESCONTO SIMPLIFICADO(13º SAL.)"},
    {"wBIrrfNDet", lIRRFDet, 24000, "IRRF", "FOLHA NORMAL - RENDIMENTOS TRIBUTÁVEIS"},
    {"wBIrrfNDet13", lIRRFDet13, 24000, "IRRF", "13º SALÁRIO - RENDIMENTOS TRIBUTÁVEIS"},
    {"wBIrrfNDetFer", lIRRFDetFer, 24000, "IRRF", "FÉRIAS - RENDIMENTOS TRIBUTÁVEIS"},
    {"wBIrrfRRA", lRRA, 20001, "IRRF RRA", "FOLHA NORMAL"},
    {"wBIrrfRRA13", lRRA, 21001, "IRRF RRA", "13º SALÁRIO"},
    {"wBIrrfRRAFE", lRRA, 22001, "IRRF RRA", "Férias"},
    {"wBRais", lRais, 30000, "BASE", "RAIS NORMAL"},
    {"wBRaisA13", lRais, 31000, "BASE", "RAIS ADIANTAMENTO 13º SALÁRIO"},
    {"wBRais13", lRais, 31100, "BASE", "RAIS 13º SALÁRIO"},
    {"wBRaisC13", lRais, 31200, "BASE", "RAIS COMPLEMENTO 13º SALÁRIO"},
    {"wBRais13R", lRais, 31300, "BASE", "RAIS RESCISÃO 13º SALÁRIO"},
    {"wBRaisFeR", lRais, 31400, "BASE", "RAIS FÉRIAS INDENIZADAS"},
    {"wBRaisAPR", lRais, 31500, "BASE", "RAIS AVISO PRÉVIO INDENIZADO"},
    {"wBRaisHE", lRais, 31600, "BASE", "RAIS HORAS EXTRAS"},
    {"wBRaisCS", lRais, 31700, "BASE", "RAIS SINDICAL"},
    {"wBSalFam", lSalFam, 40000, "BASE", "SALÁRIO FAMÍLIA"},
    {"wBPIS", lPIS, 50000, "BASE", "PIS"},
}};

// True as soon as one of the given classes matches, by the rule of ComparaClassificacoes rather
// than by plain equality of texts.
bool UmaDas(const TVerbaGrid &v, std::initializer_list<const char *> prClasses) {
    for (const char *c : prClasses)
        if (ComparaClassificacoes(v.FClassificacaoVerba, c))
            return true;
    return false;
}

// The union's charges the RAIS files as union contributions.
bool IsVerbaSindical(const TVerbaGrid &v) {
    const std::string &c = v.FClassificacaoVerba;
    return IsContribuicaoSindical(c) || IsMensalidadeSindical(c) || IsTaxaAssistencial(c) ||
           IsContribuicaoConfederativa(c);
}

Currency Moeda(double prValor) { return Currency::FromDouble(prValor); }

//! The company's injunction code; the register keeps it as a flag, "TRUE" being the injunction on the
//! notice's INSS and on its 13th (code 6).
int CodigoLiminarEmpresa(const std::string &prValor) {
    // A number is taken as the code itself, so "3" gives 3. The flag is looked at only when the
    // text is not a number, and blank or other text gives 0, which the filing treats as no
    // injunction of the company.
    int64_t v = 0;
    if (TextToInt64(Trim(prValor), v))
        return int(v);
    return Trim(prValor) == "TRUE" ? 6 : 0;
}

// Blank or non-numeric text gives 0 instead of an error, so an absent code and a malformed one
// look the same to the callers.
int CodigoDe(const std::string &prTexto) {
    int64_t v = 0;
    return TextToInt64(Trim(prTexto), v) ? int(v) : 0;
}

// The colour keeps red in its low byte, so the bytes are printed from low to high to obtain the
// usual "#rrggbb". Eight characters hold that text and its terminator.
std::string Hex(TColor prCor) {
    char t[8];
    std::snprintf(t, sizeof t, "#%02x%02x%02x", prCor & 0xFF, (prCor >> 8) & 0xFF, (prCor >> 16) & 0xFF);
    return t;
}

} // namespace

// The base class gets a null owner and the opening screen is kept in FDono; disabling and enabling
// that screen therefore goes through FDono. The list names given to the tabs must exist in
// ListViews, because the export looks them up with at(), which throws on an unknown name. The two
// outer detail tabs have no list of their own, as their lists sit on the inner tabs.
TfrConsultaBasesPadrao::TfrConsultaBasesPadrao(TComponent *prOwner) : TTela(nullptr), FDono(prOwner) {
    Caption = "Consulta de bases";
    auto aba = [](const char *n, const char *c, std::vector<std::string> lv) { return TAbaBases{n, c, true, lv}; };
    pgcBases = {aba("tsINSS", "INSS", {"lvINSS"}),
                aba("tsINSSDet", "INSS detalhado", {}),
                aba("tsFGTS", "FGTS", {"lvFGTS"}),
                aba("tsIRRF", "IRRF", {"lvIRRF"}),
                aba("tsIRRFDetalhado", "IRRF detalhado", {}),
                aba("tsIRRFRRA", "IRRF RRA", {"lvlIRRFRRA"}),
                aba("tsRais", "Rais", {"lvRais"}),
                aba("tsSalFamilia", "Salário família", {"lvSalFamilia"}),
                aba("tsPIS", "PIS", {"lvPIS"})};
    pgcINSSDet = {aba("tsINSSDetNormal", "Normal", {"lvINSSDetNormal"}),
                  aba("tsINSSDet13", "13º salário", {"lvINSSDet13"})};
    pgcIRRFDetalhado = {aba("tsIRRFDetNormal", "Folha normal", {"lvIrrfDetalhado"}),
                        aba("tsIRRFDet13", "13º salário", {"lvIRRFDetalhado13"}),
                        aba("tsIRRFFerDet", "Férias", {"lvIRRFFeriasDetalhado"})};
    // The first column is an empty one, and the rows carry an empty first cell to match. The
    // export and VisaoListas both start at index 1 to leave it out.
    const std::vector<std::string> colunas{"", "Verba", "Descrição", "Valor"};
    for (const char *n : {"lvINSS", "lvFGTS", "lvIRRF", "lvlIRRFRRA", "lvRais", "lvSalFamilia", "lvPIS",
                          "lvIrrfDetalhado", "lvIRRFDetalhado13", "lvIRRFFeriasDetalhado"})
        ListViews[n] = TListViewBases{n, colunas, {}, {}};
    for (const char *n : {"lvINSSDetNormal", "lvINSSDet13"})
        ListViews[n] = TListViewBases{n, {"", "", "Base", "Aliquota", "Valor"}, {}, {}};
    FormCreate();
}

TfrConsultaBasesPadrao::~TfrConsultaBasesPadrao() = default;

// Sets the starting values and the three standard fonts. Total and subtotal share the same red and
// bold style and differ only in the tint, 85 against 95, which is what MostraDadosPadrao uses to
// tell them apart.
void TfrConsultaBasesPadrao::FormCreate() {
    FBaseIRRFOutrosCalculos = Currency::FromUnits(-1);
    FBaseTotalFe = FBaseAntFolCompFe = FValorDescSimplificado = FDeducaoFolhaAnterior = FDeducaoDecimoAnterior =
        Currency();
    FControlaPesquisa = -1;
    FParametroDSColaborador = false;
    FCodPersonalizacao = WP_PERSONALIZACAO_CODIGO;
    FFazerAfterCarregaIR = true;
    FFontePadraoDisabled.FFontColor = clCinza;
    FFontePadraoTotal.FFontStyle = fsBold;
    FFontePadraoTotal.FFontColor = clVermelhoTotal;
    FFontePadraoTotal.FBrushColor = FCor.Transparencia(85);
    FFontePadraoSubtotal.FFontStyle = fsBold;
    FFontePadraoSubtotal.FFontColor = clVermelhoTotal;
    FFontePadraoSubtotal.FBrushColor = FCor.Transparencia(95);
    pnRodapeINSSDetNormal.clear();
    pnRodapeINSSDet13.clear();
}

// Looks in the outer tabs and in both sets of inner tabs. The pointer leads into a vector, so it
// must not be kept across EscondeNoFim, which erases from and appends to the outer one.
TAbaBases *TfrConsultaBasesPadrao::Aba(const std::string &prNome) {
    for (auto *pc : {&pgcBases, &pgcINSSDet, &pgcIRRFDetalhado})
        for (TAbaBases &a : *pc)
            if (a.Name == prNome)
                return &a;
    return nullptr;
}

// Hides an outer tab and moves it behind the others. The tab is copied before the erase because
// the erase invalidates the iterator; an unknown name changes nothing.
void TfrConsultaBasesPadrao::EscondeNoFim(const std::string &prAba) {
    auto it = std::find_if(pgcBases.begin(), pgcBases.end(), [&](const TAbaBases &a) { return a.Name == prAba; });
    if (it == pgcBases.end())
        return;
    TAbaBases a = *it;
    pgcBases.erase(it);
    a.TabVisible = false;
    pgcBases.push_back(a);
}

// MostraDadosPadrao recognises a heading by exactly this blue with this tint. Changing either
// value here alone would lose the "cabecalho" style.
void TfrConsultaBasesPadrao::EstiloCabecalho(TBaseConsultaBase &prBase) {
    prBase.FFontColor = clAzulCabecalho;
    prBase.FFontStyle = fsBold;
    prBase.FBrushColor = FCor.Transparencia(95);
}

// The same dependency holds for totals: this red with tint 85 is what becomes the "total" style.
void TfrConsultaBasesPadrao::EstiloTotal(TBaseConsultaBase &prBase) {
    prBase.FFontColor = clVermelhoTotal;
    prBase.FFontStyle = fsBold;
    prBase.FBrushColor = FCor.Transparencia(85);
}

// Finds the list of a slot and creates it on first use. This matters for the detailed IR lists,
// which the load leaves null: their mere existence later makes their tabs visible. An unknown slot
// gives null.
TListaBasesConsultaBase *TfrConsultaBasesPadrao::ListaDoSlot(const std::string &prSlot) {
    for (const TSlot &s : Slots)
        if (prSlot == s.Nome) {
            std::unique_ptr<TListaBasesConsultaBase> *listas[] = {
                &FBaseINSS,       &FBaseFGTS,    &FBaseIRRF, &FBaseIRRFDet, &FBaseIRRFDet13,
                &FBaseIRRFDetFer, &FBaseIRRFRRA, &FBaseRais, &FBaseSalFam,  &FBasePIS};
            auto &l = *listas[s.Lista];
            if (!l)
                l = std::make_unique<TListaBasesConsultaBase>(FDAOVerbas.get());
            return l.get();
        }
    return nullptr;
}

// Returns the section of a slot, opening it with its id, texts and heading style the first time it
// is asked for. A section that no step asks for therefore does not exist and gets no heading.
// FSlots holds plain pointers to bases kept by the lists, so it has to be cleared together with
// them.
TBaseConsultaBase *TfrConsultaBasesPadrao::Slot(const std::string &prSlot) {
    if (auto it = FSlots.find(prSlot); it != FSlots.end())
        return it->second;
    for (const TSlot &s : Slots)
        if (prSlot == s.Nome) {
            TBaseConsultaBase *b = ListaDoSlot(prSlot)->Add();
            b->FId = s.Id;
            b->FCaption = s.Caption;
            b->FDescricao = s.Descricao;
            EstiloCabecalho(*b);
            FSlots[prSlot] = b;
            return b;
        }
    throw EInternalError("Base desconhecida na consulta de bases: " + prSlot);
}

// Files an item under its code and adds its amount to what the line already holds. With
// prSomaValor false the caller adds another figure itself, such as the full-month amount or the
// reference. An item that is neither an earning nor a discount leaves the line's kind as it was.
TVerbaConsultaBase *TfrConsultaBasesPadrao::Lanca(TBaseConsultaBase &prBase, const TVerbaGrid &prVerba,
                                                  bool prSomaValor) {
    TVerbaConsultaBase *l = prBase.Add(prVerba.FCodVerba);
    l->FDescVer = prVerba.FDescVerba;
    if (prSomaValor)
        l->FValorVer += Moeda(prVerba.FValorVerba);
    if (prVerba.Provento())
        l->FProvDescVer = TVerbaProvDesc::vpdProvento;
    else if (prVerba.Desconto())
        l->FProvDescVer = TVerbaProvDesc::vpdDesconto;
    return l;
}

// --- the load ---------------------------------------------------------------------------------------------

void TfrConsultaBasesPadrao::SetListaObj(const TListaObj &prLista) {
    // 1.
    FListaObj = prLista;
    FDAOVerbas.reset();
    FValDep = nullptr;
    FSalBase = Currency();
    FDescCalcSB.clear();
    FDAOAux.reset(TSQLMGR::CreateMgr(nullptr));
    FRefApurImpostoADC = FRefFaseamento = FMotivoResceSocial = 0;
    // 2. The bases of the calculation: the opening screen puts them last.
    FBasesFolha = nullptr;
    // Searched from the end and by type, so the bases are found whatever the number of entries
    // before them. A null pointer of that type does not stop the search.
    for (auto it = prLista.rbegin(); it != prLista.rend() && !FBasesFolha; ++it)
        if (auto p = std::any_cast<TBasesFolha *>(&*it))
            FBasesFolha = *p;
    // 3.
    auto texto = [&](size_t i) -> const std::string * {
        // Gives null both for a position beyond the end and for an element of another type, so the
        // callers need a single test.
        return i < prLista.size() ? std::any_cast<std::string>(&prLista[i]) : nullptr;
    };
    const TListaVerbasGrid *const *grid = prLista.empty() ? nullptr : std::any_cast<TListaVerbasGrid *>(&prLista[0]);
    // The grid and the text of the month are the two mandatory entries. The other entries read by
    // position fall back to a null date, 0 or null when they are absent.
    if (!grid || !*grid || !texto(1))
        throw Exception("Programador, faltou um parâmetro no setlistobj!");
    // 4.
    auto data = [&](size_t i) {
        const TDateTime *d = i < prLista.size() ? std::any_cast<TDateTime>(&prLista[i]) : nullptr;
        return d ? *d : TDateTime();
    };
    auto inteiro = [&](size_t i) {
        const int *v = i < prLista.size() ? std::any_cast<int>(&prLista[i]) : nullptr;
        return v ? *v : 0;
    };
    auto codigo = [&](size_t i) {
        const std::string *t = texto(i);
        return t ? CodigoDe(*t) : 0;
    };
    FDataRescisao = data(4);
    FDataPgtoRescisao = data(5);
    FDataPagamento = data(6);
    // The month is held as year times 100 plus month, for example 202405. It and the two codes
    // must be set before CarregaDadosColaborador, whose queries are built from them.
    FCompetencia = CodigoDe(*texto(1));
    FCodEmp = codigo(7);
    FCodCol = codigo(8);
    FDemitidoNoMes = GetCompetenciaDem() == GetRefRescisao();
    FProjecaoNoMes = false;
    // 5.-7.
    CarregaDadosColaborador();
    // 8. The register of the month and the lists.
    FDAOVerbas.reset(TVerbasMGR::CreateMgr(nullptr));
    // The pay-item register of the month is loaded before the lists are created, since the lists
    // receive this manager.
    FDAOVerbas->SelectAllVerbas(FCompetencia);
    if (prLista.size() > 3)
        if (auto p = std::any_cast<TValoresDep *>(&prLista[3]))
            FValDep = *p;
    for (auto *l : {&FBaseINSS, &FBaseFGTS, &FBaseIRRF, &FBaseIRRFRRA, &FBaseDescSimplificao, &FBaseRais, &FBaseSalFam,
                    &FBasePIS})
        *l = std::make_unique<TListaBasesConsultaBase>(FDAOVerbas.get());
    // Null means that no detail was filed. These lists are created by ListaDoSlot when a first
    // item needs them, and CarregaListView hides the tabs of those still null.
    FBaseIRRFDet.reset();
    FBaseIRRFDet13.reset();
    FBaseIRRFDetFer.reset();
    FRefApurImpostoADC = inteiro(9);
    FMotivoResceSocial = inteiro(10);
    FColConCalc = FindListaObj<TRHF_COLCON_CALCMGR>(-1);
    // 9. The company's FGTS Digital start.
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("SELECT ESOC.BDDATAFGTSDIGITAL FROM QRH_ESOCIAL_TFASEAMENTO ESOC WHERE BDCODEMP = " +
                       std::to_string(FCodEmp));
        const TDateTime d = q->Eof() ? TDateTime() : q->FN("BDDATAFGTSDIGITAL").AsDateTime();
        // Without a row or without a date the reference is 0, which fRefCalcFGTS reads as FGTS
        // Digital not being in force.
        FRefFaseamento = d.Days() > 0 ? d.Referencia() : 0;
    }
    // 10.
    AfterCreateListaBasesConsultaBase(FDAOVerbas.get());
    // 11. The complementary payroll's own lists.
    if (FFolhaComplementar) {
        // A grouped complementary run computing income received cumulatively, or whose stored payroll is one.
        FCalculoRRA = false;
        if (prLista.size() > 20)
            if (auto g = std::any_cast<TCalculo_FolhaComplementarAgrupado *>(&prLista[20]); g && *g)
                FCalculoRRA =
                    ((*g)->FCalculoAgrupado && (*g)->FCalculoAgrupado->CalculandoRRA()) || (*g)->FTipoFolhaSalva == 1;
        if (prLista.size() > 22) {
            auto a = std::any_cast<TListaVerbasGrid *>(&prLista[21]);
            auto b = std::any_cast<TListaVerbasGrid *>(&prLista[22]);
            // The normal IR items are needed for the pair to be taken; a missing RRA entry just
            // leaves that list null.
            if (a) {
                FVerbasCalcIRN = *a;
                FVerbasCalcRRA = b ? *b : nullptr;
            }
        }
        FMesesRRA = prLista.size() > 23 && std::any_cast<int>(&prLista[23]) ? std::any_cast<int>(prLista[23]) : 0;
        if (prLista.size() > 23)
            FListaObj[23] = std::any();
    }
    // 12.
    CarregaBases(**grid);
    // The steps from here on work on bases that are already filed, so they must follow
    // CarregaBases. Those that set a zero floor must also precede CalculaTodasBases, which reads
    // the totals.
    AfterCarregaBasesINSS(*FBaseINSS);
    // 13.
    if (PossuiINSSDet())
        AfterCarregaBasesINSSDet();
    else
        EscondeNoFim("tsINSSDet");
    // 14.
    if (FFolhaComplementar && (!FVerbasCalcIRN || FVerbasCalcIRN->Count() == 0))
        FFazerAfterCarregaIR = false;
    // 15.
    AfterCarregaCalculoINSS(*FBaseINSS);
    AfterCarregaCalculoINSS13(*FBaseINSS);
    AfterCarregaCalculo13(*FBaseINSS);
    AfterCarregaCalculoINSSAut(*FBaseINSS);
    AfterCarregaBasesFGTS(*FBaseFGTS);
    // 16.
    if (FFazerAfterCarregaIR) {
        // Left out for a complementary payroll that brought no normal IR items. The detailed lists
        // passed below may be null.
        AfterCarregaBasesIRRF(*FBaseIRRF, FUsaDescontoSimplificado);
        AfterCarregaBasesIRRFDetalhado(FBaseIRRFDet.get());
        AfterCarregaBasesIRRFDetalhado13(FBaseIRRFDet13.get());
        AfterCarregaBasesIRRFDetalhadoFer(FBaseIRRFDetFer.get());
    }
    // 17.
    AfterCarregaBasesRais(*FBaseRais);
    AfterCarregaBasesSalFam(*FBaseSalFam);
    AfterCarregaBasesPIS(*FBasePIS);
    // 18.
    CalculaReducaoIR(FBaseIRRFDet.get());
    CalculaReducaoIR(FBaseIRRFDet13.get());
    CalculaReducaoIR(FBaseIRRFDetFer.get());
    // 19.
    CalculaTodasBases();
    // The totals are computed first because CalculaTodasBases adds its TOTAL rows to the same
    // lists that CarregaListView copies into the views.
    CarregaListView();
    // 20.
    const int tipo = inteiro(2);
    // Chooses the tab to open from the type the caller passed as an int. Types without a case here
    // are left to SetTabSheetBase.
    switch (static_cast<TTipoBase>(tipo)) {
    case TTipoBase::baseNenhum:
    case TTipoBase::baseINSS:
        AbaAtiva = "tsINSS";
        break;
    case TTipoBase::baseFGTS:
        AbaAtiva = "tsFGTS";
        break;
    case TTipoBase::baseIRRF:
        AbaAtiva = "tsIRRF";
        break;
    case TTipoBase::baseSalFamilia:
        AbaAtiva = "tsSalFamilia";
        break;
    case TTipoBase::baseRais:
        AbaAtiva = "tsRais";
        break;
    case TTipoBase::basePIS:
        AbaAtiva = "tsPIS";
        break;
    default:
        SetTabSheetBase(static_cast<TTipoBase>(tipo));
    }
    // 21.
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = false;
    FormShow();
}

// Reads what the filing needs about the employee: the injunction codes of union and company, the
// month's salary with a text explaining it, and the situations. It relies on FCodEmp, FCodCol and
// FCompetencia being set already.
void TfrConsultaBasesPadrao::CarregaDadosColaborador() {
    const std::string emp = std::to_string(FCodEmp), col = std::to_string(FCodCol);
    {
        // 5. Injunctions on the indemnified notice of the union and of the company.
        std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
        q->SetCompentencia(FCompetencia);
        q->CommandText("select BDCODSINTRAB from vw_qrh_emp_tcol_vinc where BDCODEMP = " + emp +
                       " and BDCODCOL = " + col);
        const int sindicato = q->Eof() ? 0 : q->FN("BDCODSINTRAB").AsInteger();
        if (sindicato != 0) {
            // The union's newest reference row (the view of the row in force carries no injunction).
            q->CommandText("select first 1 coalesce(BDLIMINARAVPREVST, 0) BDLIMINARAVPREVST from QRH_BASE_TSINDTREF "
                           "where BDCODSINTRAB = " +
                           std::to_string(sindicato) + " order by BDREFST desc");
            FLiminarSind = q->Eof() ? 0 : q->FN("BDLIMINARAVPREVST").AsInteger();
        }
        q->CommandText("select BDLIMINARAVPREVEMP from vw_qrhf_base_tempcalc where BDCODEMP = " + emp);
        FLiminarEmp = q->Eof() ? 0 : CodigoLiminarEmpresa(q->FN("BDLIMINARAVPREVEMP").AsString());
    }
    {
        // 6. The salary of the month and its explanation.
        std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
        q->SetCompentencia(FCompetencia);
        q->CommandText("select COL.BDSALBASECOL, COLCALC.BDTIPOCOL, COLCALC.BDHORASMENSAISCOL from "
                       "vw_qrh_emp_tcolcon_calcdia COL left outer join vw_qrhf_emp_tcol_calc COLCALC on "
                       "(COLCALC.BDCODEMP = COL.BDCODEMP and COLCALC.BDCODCOL = COL.BDCODCOL) where COL.BDCODEMP = " +
                       emp + " and COL.BDCODCOL = " + col);
        if (!q->Eof()) {
            const Currency salario = q->FN("BDSALBASECOL").AsCurrency();
            const int tipo = q->FN("BDTIPOCOL").AsInteger();
            auto m18 = [](Currency v) { return Trim(TString_JOV::GetMascara(v, 18, 2)); };
            if (tipo == 2) {
                const Currency horas = q->FN("BDHORASMENSAISCOL").AsCurrency();
                const int ano = FCompetencia / 100, mes = FCompetencia % 100;
                // The last day of the month is the day before the first of the next one, with
                // December passing into January of the following year: 202412 gives 01/01/2025
                // less one day, 31/12/2024.
                const TDateTime ultimo =
                    TDateTime::EncodeDate(mes == 12 ? ano + 1 : ano, mes == 12 ? 1 : mes + 1, 1) - 1;
                const int dias = ultimo.Day();
                // An hourly salary is first brought to a 30-day month and then scaled to the days
                // of this month. With 10,00 an hour, 220 hours and 31 days, 2.200,00 / 30 * 31
                // gives 2.273,33. The explanation below spells out the same factors.
                FSalBase = Arredonda(Arredonda(salario * horas, 2) / 30 * dias, 2);
                FDescCalcSB = m18(salario) + " (Salário) * " + m18(horas) + " (Horas mensais) / " + "30 (Dias)" +
                              " * " + std::to_string(dias) + " (Dias do mês: " + FormatDateTime("dd/mm/yyyy", ultimo) +
                              ")";
            } else if (tipo == 3) {
                // For this type no salary is computed: FSalBase keeps the zero set at the start of
                // the load and only the text tells why.
                FDescCalcSB = "Comissionado";
            } else {
                FSalBase = salario;
                FDescCalcSB = m18(salario) + " (Salário)";
            }
        }
    }
    // 7.
    Select_ConsultaBasesContribuinte(FCodEmp, FCodCol, FCompetencia);
}

// Loads the situations without filtering them by month; CarregaBases makes that choice for each
// item. An open situation keeps its null end date, which is tested there.
void TfrConsultaBasesPadrao::Select_ConsultaBasesContribuinte(int prEmp, int prCol, int) {
    // The employee's situations with their group; the filing keeps those that begin or end in the month.
    FSitCol.clear();
    TSQLMGR::Emprestimo q;
    q->CommandText("select S.BDDATAINISIT, S.BDDATAFIMSIT, P.BDGRUPOSIT from QRH_EMP_TSITCOL S join QRH_BASE_TPREPSIT "
                   "P on P.BDCODSIT = S.BDCODSIT where S.BDCODEMP = " +
                   std::to_string(prEmp) + " and S.BDCODCOL = " + std::to_string(prCol) + " order by S.BDDATAINISIT");
    for (; !q->Eof(); q->Next())
        FSitCol.push_back(
            {q->FN("BDDATAINISIT").AsDateTime(), q->FN("BDDATAFIMSIT").AsDateTime(), q->FN("BDGRUPOSIT").AsInteger()});
}

// --- filing ---------------------------------------------------------------------------------------------

void TfrConsultaBasesPadrao::CarregaBases(const TListaVerbasGrid &prLista) {
    // 1.
    FListaVerbasGrid = &prLista;
    // These two are later pointed at items of the grid, not at copies, so the grid must outlive
    // their use.
    FVerbaINSSFol = FVerbaINSSFeFol = nullptr;
    // The cache has to go together with the lists, because its pointers lead to the bases that
    // Clear removes. Kept entries would make Slot return them instead of opening new sections.
    FSlots.clear();
    for (auto *l : {&FBaseINSS, &FBaseFGTS, &FBaseIRRF, &FBaseRais, &FBaseSalFam, &FBasePIS})
        (*l)->Clear();
    TColor_JOV cor;
    DecisaoDescontoSimplificado(prLista);
    // The complementary screen is recognised by its class name as text, so renaming that class
    // would silently switch off the separate 13th section below.
    const bool comp = TelaDe(FDono) && TelaDe(FDono)->ClassName() == "TfrCalculoIndividualFolhaComp";
    TBaseConsultaBase *inss13Comp = nullptr;
    const Currency zero;
    // 2.
    for (const auto &pv : prLista) {
        const TVerbaGrid &v = *pv;
        const Currency valor = Moeda(v.FValorVerba), integral = Moeda(v.FValorIntegralVerba);
        // 2.1 The statutory INSS items, whatever their value.
        auto inss = [&](Currency &base, Currency &aliq, Currency &pago) {
            // These items carry the base in the auxiliary reference, the rate in the reference and
            // the contribution as the amount. They are read before the zero test below, so an item
            // with no amount still delivers its base and rate.
            base = Moeda(v.FReferenciaAuxVerba);
            aliq = Moeda(v.FReferenciaVerba);
            pago = valor;
        };
        switch (v.FCodVerba) {
        case 91005:
            inss(FBaseCalculo, FAliquota, FValorPago);
            break;
        case 91006:
            inss(FBaseCalculoCont, FAliquotaCont, FValorPagoCont);
            break;
        case 91007:
            inss(FBaseCalculoAut, FAliquotaAut, FValorPagoAut);
            break;
        // Both codes fill the same three fields, so if the grid holds both, the later one
        // prevails.
        case 91205:
        case 91185:
            inss(FBaseCalculo13, FAliquota13, FValorPago13);
            break;
        case 91035:
            inss(FBaseCalculo13An, FAliquota13An, FValorPago13An);
            break;
        default:
            break;
        }
        // 2.2 The bases of the INSS brackets.
        switch (v.FIncidINSS) {
        case TVerbaIncidencia::vi13_Salario:
            FBaseTotal13 += valor;
            break;
        case TVerbaIncidencia::viFerias:
            FBaseTotalFe += valor;
            break;
        case TVerbaIncidencia::viFolha_Normal:
            // The month's base is signed here, since a discount's amount comes positive: earnings
            // of 1.000,00 and a discount of 100,00 leave 900,00.
            FBaseTotal += v.Provento() ? valor : -valor;
            break;
        default:
            break;
        }
        // 2.3
        if (v.ClaVer("9.010.0.0"))
            FVerbaINSSFol = &v;
        else if (v.ClaVer("9.010.0.2"))
            FVerbaINSSFeFol = &v;
        // 2.4
        const bool classe0601 = ComparaClassificacoes(v.FClassificacaoVerba, "0.601");
        // Items without an amount are not filed, except those of class 0.601 that have a
        // full-month amount, because the 13th section of INSS may use that amount instead.
        if (!(valor != zero || (classe0601 && (valor != zero || integral != zero))))
            continue;
        // 2.5 INSS.
        const std::string cla = v.FClassificacaoVerba;
        switch (v.FIncidINSS) {
        case TVerbaIncidencia::viNao_Incide:
            for (const TSituacaoContribuinte &s : FSitCol) {
                // A situation running from March to May counts in March and in May but not in
                // April, since neither of its ends falls there. One without an end counts in its
                // first month only.
                if (s.Inicio.Referencia() != FCompetencia && (s.Fim.IsNull() || s.Fim.Referencia() != FCompetencia))
                    continue;
                TBaseConsultaBase *b = Slot("wBInssN");
                if (v.IsVerbaDoGrupoDeSituacao(static_cast<TGruPSit>(s.Grupo))) {
                    TVerbaConsultaBase *l = Lanca(*b, v);
                    // The asterisks refer to the note "INSS de contribuinte em situação", which
                    // CalculaTodasBases adds when the list reports a line with this flag.
                    l->FDescVer = "** " + v.FDescVerba;
                    l->FTemSitContr = true;
                }
            }
            break;
        case TVerbaIncidencia::viFolha_Normal: {
            TVerbaConsultaBase *l = Lanca(*Slot("wBInssN"), v);
            // Union codes 2, 4 and 7 decide by themselves, while code 1 leaves the decision to the
            // company, whose codes 1, 3 and 6 count here. Union 1 with company 6 marks the item;
            // union 0 does not, whatever the company has. The mark is limited to classifications
            // that begin with 7.001.3.
            const bool liminar = FLiminarSind == 2 || FLiminarSind == 4 || FLiminarSind == 7 ||
                                 (FLiminarSind == 1 && (FLiminarEmp == 1 || FLiminarEmp == 3 || FLiminarEmp == 6));
            if (liminar && cla.rfind("7.001.3", 0) == 0)
                l->FLiminar = true;
            break;
        }
        case TVerbaIncidencia::vi13_Salario: {
            // Once the complementary screen has opened its second 13th section, the items that
            // follow go there instead of to the regular slot.
            TBaseConsultaBase *b = inss13Comp ? inss13Comp : Slot("wBInss13");
            // A 0.601 item with amount zero and a negative full-month amount is filed with the
            // latter: 0,00 and -150,00 give a line of -150,00. Lanca is told not to add the
            // amount, so that the line gets one figure only.
            const bool usaIntegral = classe0601 && valor == zero && integral < zero;
            TVerbaConsultaBase *l = Lanca(*b, v, !usaIntegral);
            if (usaIntegral)
                l->FValorVer += integral;
            // The same scheme as for the month, with other codes: union 5 and 7 decide alone, and
            // under union 1 the company codes 4 and 6 count. Here the classification must begin
            // with 7.060.
            const bool liminar =
                FLiminarSind == 5 || FLiminarSind == 7 || (FLiminarSind == 1 && (FLiminarEmp == 4 || FLiminarEmp == 6));
            if (liminar && cla.rfind("7.060", 0) == 0)
                l->FLiminar = true;
            break;
        }
        case TVerbaIncidencia::viFerias:
            Lanca(*Slot("wBInssFE"), v);
            break;
        }
        // Opens the second 13th section after the first 91205 item with an amount. That item went
        // through the filing above already, so the new section takes just the 13th items that come
        // later in the grid, and the order of the grid matters. The test on inss13Comp keeps it to
        // one extra section.
        if (comp && v.FCodVerba == 91205 && valor != zero && !inss13Comp) {
            inss13Comp = FBaseINSS->Add();
            inss13Comp->FId = 20;
        }
        // 2.6 FGTS.
        if (v.FIncidFGTS != TVerbaIncidencia::viNao_Incide) {
            // With FGTS Digital in force, an indemnified item with 13th incidence goes to
            // "wBFgtsInd" under termination reason 2, which is separated, and to "wBFgtsN" under
            // reason 4, which is not. Before the start it stays in "wBFgts13". The override has to
            // be tested in the first branch, ahead of the item's own incidence.
            const int ref = FCompetencia;
            if (v.FIncidFGTS == TVerbaIncidencia::viFolha_Normal || fDesconsidereaIncidenciaAvIndenzado(v, ref))
                Lanca(*Slot(fEhVerbaIndenizada(v) && fRefCalcFGTS(ref) && fSeparaAvIndenizado() ? "wBFgtsInd"
                                                                                                : "wBFgtsN"),
                      v);
            else if (v.FIncidFGTS == TVerbaIncidencia::vi13_Salario)
                Lanca(*Slot(fEhVerbaIndenizada(v) && fRefCalcFGTS(ref) ? "wBFgtsInd" : "wBFgts13"), v);
            else if (v.FIncidFGTS == TVerbaIncidencia::viFerias)
                Lanca(*Slot(fEhVerbaIndenizada(v) && fRefCalcFGTS(ref) ? "wBFgtsInd" : "wBFgtsFE"), v);
        }
        // 2.7 IRRF.
        if (!FFolhaComplementar)
            pCarregaIR(v, false);
        // 2.8 RAIS.
        if (v.FBaseRais) {
            // An item that matches no class below stays in the normal RAIS section. The last group
            // gets no slot because those classes have sections of their own just after, and filing
            // them here too would count them twice.
            const char *slot = "wBRais";
            if (UmaDas(v, {"4"}))
                slot = "wBRaisA13";
            else if (UmaDas(v, {"5"}))
                slot = "wBRais13";
            else if (UmaDas(v, {"6", "0.601", "0.610", "0.612", "0.614", "0.616", "0.618", "0.620", "0.680", "0.690"}))
                slot = "wBRaisC13";
            else if (UmaDas(v, {"7.050", "7.061", "7.060", "7.070", "7.071", "7.080", "7.081", "7.090", "7.091"}))
                slot = "wBRais13R";
            else if (UmaDas(v, {"7.010", "7.030", "7.032", "7.012", "7.031", "7.033", "7.020", "7.021", "7.001.3"}))
                slot = nullptr;
            if (slot)
                Lanca(*Slot(slot), v);
        }
        // These sections go by classification alone and do not ask whether the item is flagged for
        // the RAIS base.
        if (UmaDas(v, {"7.010", "7.030", "7.032", "7.012", "7.031", "7.033", "7.020", "7.021"}))
            Lanca(*Slot("wBRaisFeR"), v);
        else if (UmaDas(v, {"7.001.3"}))
            Lanca(*Slot("wBRaisAPR"), v);
        else if (UmaDas(v, {"0.006"})) {
            TVerbaConsultaBase *l = Lanca(*Slot("wBRaisHE"), v, false);
            // Overtime is filed with the item's reference instead of its amount, which is why
            // Lanca is told not to add the amount.
            l->FValorVer += Moeda(v.FReferenciaVerba);
            l->FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
        }
        // Replaces the kind that Lanca set. The views put a minus on discounts, and with this kind
        // the union charges appear as positive amounts.
        if (IsVerbaSindical(v))
            Lanca(*Slot("wBRaisCS"), v)->FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
        // 2.9 Family allowance.
        if (v.FIncidSalFam != TVerbaBaseSF::vsfNao_Incide) {
            TBaseConsultaBase *b = Slot("wBSalFam");
            // When full amounts are to be considered, an item of 600,00 whose full-month amount is
            // 1.200,00 is filed with 1.200,00, and one whose full amount is zero or negative is
            // not filed. Otherwise the amount itself is used.
            if (ConsiderarVerbasIntegraisSF() && v.FIncidSalFam == TVerbaBaseSF::vsfIntegral) {
                if (integral > zero)
                    Lanca(*b, v, false)->FValorVer += integral;
            } else
                Lanca(*b, v);
        }
        // 2.10 PIS.
        if (v.FBasePis)
            Lanca(*Slot("wBPIS"), v);
        // 2.11
        AfterCarregaVerba(v, cor);
    }
    // 3. The complementary payroll's IR lists, the simplified discount lines, the zero floors.
    if (FFolhaComplementar) {
        // For a complementary payroll the grid's items were kept out of the IR above, and these
        // two lists supply them instead. The flag tells the RRA items from the normal ones.
        if (FVerbasCalcIRN)
            for (const auto &v : *FVerbasCalcIRN)
                pCarregaIR(*v, false);
        if (FVerbasCalcRRA)
            for (const auto &v : *FVerbasCalcRRA)
                pCarregaIR(*v, true);
    }
    // Looks a section up without opening it, unlike Slot, so that the steps below do not create
    // headings for sections that have no items.
    auto existe = [&](const char *s) { return FSlots.count(s) ? FSlots[s] : nullptr; };
    // The month and vacation share one decision on the simplified discount, while the 13th has its
    // own.
    if (FUsaDescontoSimplificado) {
        pCriaLinhaBaseDescSimplificado(existe("wBIrrfN"), FUsaDescontoSimplificado, 20000);
        pCriaLinhaBaseDescSimplificado(existe("wBIrrfFE"), FUsaDescontoSimplificado, 22000);
    }
    if (FUsaDescontoSimplificadoDecimo && existe("wBIrrf13"))
        pCriaLinhaBaseDescSimplificado(existe("wBIrrf13"), FUsaDescontoSimplificadoDecimo, 21000);
    // Sets which IR sections have the zero floor on their total: vacation and the RRA ones of the
    // month and vacation have it, the 13th ones do not, and the month has it only without the
    // simplified discount.
    for (auto [slot, zera] :
         {std::pair{"wBIrrfN", !FUsaDescontoSimplificado}, std::pair{"wBIrrf13", false}, std::pair{"wBIrrfFE", true},
          std::pair{"wBIrrfRRA", true}, std::pair{"wBIrrfRRAFE", true}, std::pair{"wBIrrfRRA13", false}})
        if (TBaseConsultaBase *b = existe(slot))
            b->FDeveZerarTot = zera;
    pCarregaMultVinc();
}

// Indemnified items are recognised by the second level of the classification, except the notice,
// which is told apart at the third level because 7.001 also covers other items.
bool TfrConsultaBasesPadrao::fEhVerbaIndenizada(const TVerbaGrid &prVerba) const {
    const std::string n2 = prVerba.ClaVerNivel(2);
    return n2 == "7.060" || n2 == "7.020" || n2 == "7.021" || prVerba.ClaVerNivel(3) == "7.001.3";
}

// Tells whether the FGTS Digital rules apply. A positive tax reference takes the place of the
// month received. With a start in 202403, month 202402 gives false and 202403 true, while a tax
// reference of 202404 gives true even for month 202401. A start of 0 gives false.
bool TfrConsultaBasesPadrao::fRefCalcFGTS(int prReferencia) const {
    const int ref = FRefApurImpostoADC > 0 ? FRefApurImpostoADC : prReferencia;
    return FRefFaseamento >= 1 && ref >= FRefFaseamento;
}

// Termination reasons whose indemnified items get a section of their own. No reason given, a value
// below 1, counts as separated too.
bool TfrConsultaBasesPadrao::fSeparaAvIndenizado() const {
    const int m = FMotivoResceSocial;
    return m < 1 || m == 2 || m == 3 || m == 5 || m == 6 || m == 14 || m == 17 || m == 23 || m == 26 || m == 27 ||
           m == 33;
}

// True for an indemnified item, with FGTS Digital in force, whose termination reason does not
// separate it. Such an item is filed in the normal section whatever its incidence.
bool TfrConsultaBasesPadrao::fDesconsidereaIncidenciaAvIndenzado(const TVerbaGrid &prVerba, int prReferencia) const {
    return fEhVerbaIndenizada(prVerba) && fRefCalcFGTS(prReferencia) && !fSeparaAvIndenizado();
}

// Sums the INSS bases of the employee's other employments, in total and for those of the same
// company root. The four sums are zeroed first, so having no other employment leaves them at zero.
void TfrConsultaBasesPadrao::pCarregaMultVinc() {
    FBaseMVINSSN = FBaseMVINSS13 = FBaseMVINSSNMesmaRaiz = FBaseMVINSS13MesmaRaiz = Currency();
    std::unique_ptr<TRHF_COLCON_MVINCMGR> mv(TRHF_COLCON_MVINCMGR::CreateMgr(nullptr));
    mv->Select_Calc("BDCODEMP = " + std::to_string(FCodEmp), "BDCODCOL = " + std::to_string(FCodCol), FCompetencia, -1,
                    1);
    if (mv->Eof())
        return;
    TSQLMGR::Emprestimo q;
    q->CommandText(" select BDCNPJEMP  from TEMPRESAS  where BDCODEMP = " + std::to_string(FCodEmp));
    const std::string cnpj = q->Eof() ? "" : q->FN("BDCNPJEMP").AsString();
    for (mv->First(); !mv->Eof(); mv->Next()) {
        FBaseMVINSSN += mv->GetBASEINSSNCOL();
        FBaseMVINSS13 += mv->GetBASEINSS13COL();
        const std::string resp = mv->FN("BDCNPJRESP").AsString();
        // In a CNPJ written with its punctuation the first ten characters are the root, as in
        // "12.345.678" of "12.345.678/0001-90", so branches of one company match. Without the test
        // for an empty number, a blank company would match entries whose own number is blank.
        if (!cnpj.empty() && resp.substr(0, 10) == cnpj.substr(0, 10)) {
            FBaseMVINSSNMesmaRaiz += mv->GetBASEINSSNCOL();
            FBaseMVINSS13MesmaRaiz += mv->GetBASEINSS13COL();
        }
    }
}

// Decides whether a negative 13th base may offset the others. With 500,00 in the month and -800,00
// in the 13th the sum is -300,00, so the 13th gets its floor; with -400,00 the sum is 100,00 and
// the negative base is left as it is. The indemnified section takes no part in the sum.
void TfrConsultaBasesPadrao::AfterCarregaBasesFGTS(TListaBasesConsultaBase &prLista) {
    TBaseConsultaBase *b13 = prLista.GetItem_ID(11000);
    if (!b13)
        return;
    Currency soma;
    for (int id : {10000, 12000, 11000})
        if (TBaseConsultaBase *b = prLista.GetItem_ID(id))
            soma += b->GetTotal();
    if (soma < Currency())
        b13->FDeveZerarTot = true;
}

void TfrConsultaBasesPadrao::AfterCarregaBasesRais(TListaBasesConsultaBase &prLista) {
    for (int id : {30000, 31100, 31200})
        if (TBaseConsultaBase *b = prLista.GetItem_ID(id))
            b->FDeveZerarTot = true;
}

// --- totals -----------------------------------------------------------------------------------------------

void TfrConsultaBasesPadrao::CalculaTodasBases() {
    // Adds one TOTAL row to a list, or refreshes the row with that id. The list's total is taken
    // before the row is added, and the row carries its figure as text with no items under it. A
    // list whose total is zero gets no row.
    auto total = [&](TListaBasesConsultaBase &l, int id, const std::string &texto) {
        const Currency t = l.GetTotal();
        if (t == Currency())
            return;
        TBaseConsultaBase *b = l.GetItem_ID(id);
        if (!b)
            b = l.Add();
        b->FId = id;
        EstiloTotal(*b);
        b->FCaption = "TOTAL";
        b->FDescricao = texto;
        b->FValor = MascaraBase(t);
    };
    // 1.
    total(*FBaseINSS, 9000, "INSS");
    // Writes the note that explains the marks used on the INSS lines: "*" for items under an
    // injunction and "**" for those of a contributor's situation.
    auto marca = [&](const char *caption, const char *texto) {
        TBaseConsultaBase *b = FBaseINSS->GetItem_ID(9100);
        if (!b)
            b = FBaseINSS->Add();
        b->FId = 9100;
        b->FCaption = caption;
        b->FDescricao = texto;
        b->FFontColor = 0;
        b->FFontStyle = fsBold;
        b->FValor.clear();
    };
    if (FBaseINSS->TemLiminar())
        marca("*", "Liminar sobre aviso prévio indenizado");
    if (FBaseINSS->TemSitContr())
        marca("**", "INSS de contribuinte em situação");
    // 2.
    total(*FBaseFGTS, 19999, "FGTS");
    // 3.
    FBaseIRRF->FUsaDescontoSimplificado = FUsaDescontoSimplificado;
    // The flags are set before the totals are taken and are read again by PreenchimentoPadrao. The
    // detailed and RRA lists have them switched off, so the simplified discount is handled on the
    // main IR list alone.
    FBaseIRRF->FUsaDescontoSimplificadoDecimo = FUsaDescontoSimplificadoDecimo;
    for (auto *l : {FBaseIRRFDet.get(), FBaseIRRFDet13.get(), FBaseIRRFDetFer.get(), FBaseIRRFRRA.get()})
        if (l)
            l->FUsaDescontoSimplificado = l->FUsaDescontoSimplificadoDecimo = false;
    total(*FBaseIRRF, 29999, "IRRF");
    total(*FBaseIRRFRRA, 29998, "IRRF RRA");
    // 4.
    TBaseConsultaBase *meses = FBaseIRRFRRA->GetItem_ID(29997);
    // Unlike the totals this row has no test for zero, so the RRA list has it even with 0 months
    // and no items.
    if (!meses)
        meses = FBaseIRRFRRA->Add();
    meses->FId = 29997;
    EstiloCabecalho(*meses);
    meses->FDescricao = "RRA QUANTIDADE DE MESES";
    meses->FValor = std::to_string(FMesesRRA);
    // 5.
    total(*FBaseRais, 39999, "RAIS");
    total(*FBaseSalFam, 49999, "SALÁRIO FAMÍLIA");
    total(*FBasePIS, 59999, "PIS");
}

// --- display ----------------------------------------------------------------------------------------------

void TfrConsultaBasesPadrao::PreenchimentoPadrao(TListaBasesConsultaBase *prLista, TListViewBases &prListView,
                                                 bool prMarcaLiminar) {
    // The view is emptied before the null test, so a list that no longer exists leaves no old rows
    // behind.
    prListView.Clear();
    if (!prLista)
        return;
    prLista->Sort();
    for (const auto &pb : prLista->FListaBases) {
        TBaseConsultaBase &b = *pb;
        // The style object is owned by the view's Dados and the row keeps a plain pointer to it.
        // Moving the unique_ptr does not move the object, so the pointer stays valid as Dados
        // grows, until the view is cleared.
        auto dados = std::make_unique<TBaseListView>();
        dados->FFontColor = b.FFontColor;
        dados->FFontStyle = b.FFontStyle;
        dados->FBrushColor = b.FBrushColor;
        // A text set beforehand, as on the total rows and the months row, takes precedence over
        // the computed total.
        std::string valor = b.FValor.empty() ? b.GetTotalString() : b.FValor;
        // The deductions the simplified discount replaces show their amount without the sign.
        if ((b.FId == 220000 || b.FId == 221000) && !Trim(valor).empty() && Trim(valor)[0] == '-') {
            // Removes the minus and the thousands dots, so "-1.234,56" is shown as "1234,56".
            valor = Trim(valor).substr(1);
            valor.erase(std::remove(valor.begin(), valor.end(), '.'), valor.end());
        }
        TItemListView &cab = prListView.Add();
        cab.SubItems = {"", b.FCaption, b.FDescricao, valor};
        cab.Data = dados.get();
        prListView.Dados.push_back(std::move(dados));
        // A blank row sets the IR total apart from what follows when the simplified discount is in
        // use. It has no style object, which MostraDadosPadrao accepts.
        if ((b.FId == 29999 || b.FId == 29000) &&
            (prLista->FUsaDescontoSimplificado || prLista->FUsaDescontoSimplificadoDecimo))
            prListView.Add().SubItems = {"", "", "", ""};
        for (const auto &pl : b.FListaVerbas) {
            const TVerbaConsultaBase &l = *pl;
            auto d = std::make_unique<TBaseListView>();
            d->FFontColor = l.FCorVer;
            d->FFontStyle = l.FFontStylesVer;
            std::string cod = l.FCodVer == 0 ? "" : std::to_string(l.FCodVer);
            // The asterisk ties the line to the injunction note, and the italic is added to the
            // line's own style instead of replacing it. Only the INSS view asks for this.
            if (l.FLiminar && prMarcaLiminar) {
                cod = "* " + cod;
                d->FFontStyle |= fsItalic;
            }
            // Amounts of discounts are held positive in the lines and get their minus only for
            // display. A mask text, when present, is shown as it stands, without any sign being
            // added.
            const bool negativo =
                l.FProvDescVer == TVerbaProvDesc::vpdDesconto || l.FProvDescVer == TVerbaProvDesc::vpdOutrosDescontos;
            const std::string valorLinha =
                !Trim(l.FValorMask).empty() ? l.FValorMask : MascaraBase(negativo ? -l.FValorVer : l.FValorVer);
            TItemListView &it = prListView.Add();
            it.SubItems = {"", cod, l.FDescVer, valorLinha};
            it.Data = d.get();
            prListView.Dados.push_back(std::move(d));
        }
    }
}

// A plainer fill than PreenchimentoPadrao: item rows get no style object, and the injunction
// marks, mask texts and blank separator are not applied.
void TfrConsultaBasesPadrao::MontaListView(TListaBasesConsultaBase &prLista, TListViewBases &prListView) {
    prListView.Clear();
    prLista.Sort();
    for (const auto &pb : prLista.FListaBases) {
        auto dados = std::make_unique<TBaseListView>();
        dados->FFontColor = pb->FFontColor;
        dados->FFontStyle = pb->FFontStyle;
        dados->FBrushColor = pb->FBrushColor;
        TItemListView &cab = prListView.Add();
        cab.SubItems = {"", pb->FCaption, pb->FDescricao, pb->FValor.empty() ? pb->GetTotalString() : pb->FValor};
        cab.Data = dados.get();
        prListView.Dados.push_back(std::move(dados));
        for (const auto &l : pb->FListaVerbas) {
            const bool negativo =
                l->FProvDescVer == TVerbaProvDesc::vpdDesconto || l->FProvDescVer == TVerbaProvDesc::vpdOutrosDescontos;
            prListView.Add().SubItems = {"", l->FCodVer ? std::to_string(l->FCodVer) : "", l->FDescVer,
                                         MascaraBase(negativo ? -l->FValorVer : l->FValorVer)};
        }
    }
}

void TfrConsultaBasesPadrao::CarregaListView() {
    PreenchimentoPadrao(FBaseINSS.get(), ListViews["lvINSS"], true);
    PreenchimentoPadrao(FBaseFGTS.get(), ListViews["lvFGTS"], false);
    PreenchimentoPadrao(FBaseIRRF.get(), ListViews["lvIRRF"], false);
    PreenchimentoPadrao(FBaseIRRFRRA.get(), ListViews["lvlIRRFRRA"], false);
    PreenchimentoPadrao(FBaseRais.get(), ListViews["lvRais"], false);
    PreenchimentoPadrao(FBaseSalFam.get(), ListViews["lvSalFamilia"], false);
    PreenchimentoPadrao(FBasePIS.get(), ListViews["lvPIS"], false);
    const std::pair<TListaBasesConsultaBase *, const char *> det[] = {{FBaseIRRFDet.get(), "tsIRRFDetNormal"},
                                                                      {FBaseIRRFDet13.get(), "tsIRRFDet13"},
                                                                      {FBaseIRRFDetFer.get(), "tsIRRFFerDet"}};
    bool algum = false;
    // A detailed tab is shown only if its list was created during the filing, and the outer tab
    // only if at least one of the three was. The view is filled in either case, which empties it
    // when the list is null.
    for (auto [lista, aba] : det) {
        TAbaBases *a = Aba(aba);
        PreenchimentoPadrao(lista, ListViews[a->ListViews[0]], false);
        a->TabVisible = lista != nullptr;
        algum = algum || lista;
    }
    Aba("tsIRRFDetalhado")->TabVisible = algum;
}

// Compares identity, not content. The leading null test is needed because a null argument would
// otherwise equal a detailed list that was not created.
bool TfrConsultaBasesPadrao::IsIRDetalhado(const TListaBasesConsultaBase *prLista) const {
    return prLista &&
           (prLista == FBaseIRRFDet.get() || prLista == FBaseIRRFDet13.get() || prLista == FBaseIRRFDetFer.get());
}

void TfrConsultaBasesPadrao::FormShow() {
    // Only the complementary payroll's consultation shows the income received cumulatively.
    if (ClassName() != "TfrConsultaBasesFolhaComp")
        EscondeNoFim("tsIRRFRRA");
}

// Enables the opening screen again, the counterpart of what the load does last. The lists and
// views are kept.
void TfrConsultaBasesPadrao::FormClose() {
    if (TTela *dono = TelaDe(FDono))
        dono->Habilitado = true;
}

// Writes one block per list: the tab's caption, one line per row and an empty line. The cells from
// index 1 on are each followed by a semicolon, so a heading comes out as "INSS;FOLHA
// NORMAL;1.000,00;".
std::vector<std::string> TfrConsultaBasesPadrao::GeraExportacao() const {
    std::vector<std::string> linhas;
    auto bloco = [&](const std::string &caption, const TListViewBases &lv) {
        linhas.push_back(caption);
        for (const TItemListView &it : lv.Items) {
            std::string l;
            for (size_t i = 1; i < it.SubItems.size(); ++i)
                l += it.SubItems[i] + ";";
            linhas.push_back(l);
        }
        linhas.push_back("");
    };
    for (const TAbaBases &a : pgcBases) {
        if (a.Name == "tsINSSDet") {
            // The normal brackets when their first value compares above "0,00" as text, else the 13th's.
            for (const char *n : {"lvINSSDetNormal", "lvINSSDet13"}) {
                const TListViewBases &lv = ListViews.at(n);
                if (!lv.Items.empty() && lv.Items[0].SubItems.size() > 4 && lv.Items[0].SubItems[4] > "0,00") {
                    bloco(a.Caption, lv);
                    break;
                }
            }
            continue;
        }
        if (a.Name == "tsIRRFDetalhado")
            continue; // its list views sit on the inner tabs, not on this one
        for (const std::string &n : a.ListViews)
            bloco(a.Caption, ListViews.at(n));
    }
    return linhas;
}

// Ctrl+Shift+G exports, only under customisation 50. The modifiers are tested as bits, so a
// further key held down does not prevent it. The result stays in FArquivoExportado; nothing is
// written to disk here.
void TfrConsultaBasesPadrao::FormKeyDown(int prTecla, int prShift) {
    constexpr int ssShift = 1, ssCtrl = 4;
    if (FCodPersonalizacao == 50 && (prTecla == 'G' || prTecla == 'g') && (prShift & ssShift) && (prShift & ssCtrl))
        FArquivoExportado = GeraExportacao();
}

// Adds the difference line when the simplified discount is below the current and earlier
// deductions together. With 500,00 simplified, 400,00 current and 300,00 earlier, 500,00 is less
// than 700,00 and the line is 500,00 - 300,00 = 200,00, as an earning. The current deductions
// count only in the test. When the two sides are equal nothing is added, not even the dependants'
// line.
void TfrConsultaBasesPadrao::pMontaDiferencaSimplificado(TBaseConsultaBase &prBase, Currency prDeducoesAtuais,
                                                         Currency prDeducoesAnteriores, Currency prValorSimplificado,
                                                         Currency prDependentes) {
    if (!(prValorSimplificado < prDeducoesAtuais + prDeducoesAnteriores))
        return;
    TVerbaConsultaBase *l = prBase.Add(0, " Diferença desconto simplificado");
    l->FValorVer = prValorSimplificado - prDeducoesAnteriores;
    l->FProvDescVer = TVerbaProvDesc::vpdProvento;
    if (prDependentes > Currency()) {
        TVerbaConsultaBase *d = prBase.Add(0, " Dependente(s)");
        d->FValorVer = prDependentes;
        d->FProvDescVer = TVerbaProvDesc::vpdProvento;
    }
}

std::vector<std::string> TfrConsultaBasesPadrao::MostraDadosPadrao(const TBaseListView *prDados) {
    std::vector<std::string> e;
    if (!prDados)
        return e;
    // This default colour object must give the same tints as the form's FCor, because the style is
    // recognised by comparing the tint and the font colour with those set by EstiloCabecalho and
    // EstiloTotal.
    const TColor_JOV cor;
    // Heading and subtotal share tint 95, so the font colour has to be part of the test. A colour
    // outside the known pairs is passed on as its hexadecimal text, and black, which is 0, adds no
    // token.
    if (prDados->FBrushColor == cor.Transparencia(95) && prDados->FFontColor == clAzulCabecalho)
        e.push_back("cabecalho");
    else if (prDados->FBrushColor == cor.Transparencia(85) && prDados->FFontColor == clVermelhoTotal)
        e.push_back("total");
    else if (prDados->FBrushColor == cor.Transparencia(95) && prDados->FFontColor == clVermelhoTotal)
        e.push_back("subtotal");
    else if (prDados->FFontColor == clCinza)
        e.push_back("desabilitado");
    else if (prDados->FFontColor != 0)
        e.push_back(Hex(prDados->FFontColor));
    if (prDados->FFontStyle & fsBold)
        e.push_back("negrito");
    if (prDados->FFontStyle & fsItalic)
        e.push_back("italico");
    return e;
}

std::map<std::string, TGradeVisao> TfrConsultaBasesPadrao::VisaoListas() const {
    std::map<std::string, TGradeVisao> r;
    for (const auto &[nome, lv] : ListViews) {
        TGradeVisao g;
        for (size_t c = 1; c < lv.Colunas.size(); ++c)
            g.colunas.push_back({lv.Colunas[c], {}});
        int n = 0;
        for (const TItemListView &it : lv.Items) {
            TLinhaVisao l;
            // The key is the row's position, so it is unique within one view but changes when rows
            // are added or removed before it.
            l.chave = "l" + std::to_string(n++);
            const auto estilo = MostraDadosPadrao(it.Data);
            for (size_t c = 1; c < it.SubItems.size(); ++c)
                l.celulas.push_back({it.SubItems[c], estilo});
            g.linhas.push_back(std::move(l));
        }
        r[nome] = std::move(g);
    }
    return r;
}

} // namespace folha
