/*
 * Forecasts 13th salary amounts by running the inherited advance calculation for the selected
 * employees and breaking its items down in memory. Select_Calc prepares the run, empties both data
 * sets and calls pCalculaPrevisao per employee, which executes the calculation, sorts the items
 * into kinds and columns, works out the taxes of a full year and appends the rows.
 * SituacoesDoColaborador fills the second set, which a data source links to the first by company
 * and employee. PrevisaoAdiantamento13 drives such a run and copies both sets into plain
 * structures, relying on their index order.
 */
#include "payroll/thirteenth/uPrevisao_Ad13Salario.h"

#include "engine/uIntCalc.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDataSource.h"
#include "platform/jovcomp/uReferencia_JOV.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uSitColMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace previsao13 {

// Sizes the array of sums in pCalculaPrevisao, which is indexed by the numeric value of
// TTipoPrevisao13, so a kind added to the enumeration needs this raised with it.
constexpr int kTipos = 12; //!< kinds of forecast, tpr13Integral .. tpr13Proporc

// The position of a name here is its c_COL_ constant: index 1 is both BDSALARIO and c_COL_SALARIO.
// pCriaCDS, the row writer and PrevisaoAdiantamento13 go by these positions, so names and
// constants must change together.
const char *const kColunas[16] = {"BDMESES13", "BDSALARIO", "BDADICINS", "BDADICPER", "BDADICNOT",    "BDADICOUT",
                                  "BDHE",      "BDDSRHE",   "BDRV",      "BDDSRRV",   "BDPROVOUTROS", "BDDESCOUTROS",
                                  "BDINSS",    "BDIR",      "BDFGTS",    "BDLIQUIDO"};

const char *const kMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

//! The classification begins with one of the prefixes.
bool ComecaCom(const std::string &prClasse, std::initializer_list<const char *> prPrefixos) {
    // The comparison is plain text from the first character and knows nothing of levels: the
    // prefix "4.001.1" also accepts "4.001.10". An empty list matches nothing.
    for (const char *p : prPrefixos)
        if (prClasse.rfind(p, 0) == 0)
            return true;
    return false;
}

//! Days as a plain number: whole days without decimals.
std::string Dias(Currency prDias) {
    // Cutting off the decimals and comparing tells whole days from fractions: 3 is shown without
    // decimals, while 2.5 keeps two.
    const Currency inteiro = Corta(prDias, 0);
    return prDias == inteiro ? inteiro.ToString(0) : Trim(prDias.ToString(2));
}

std::string Data(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

} // namespace previsao13

// The constructor is protected and TCalculo is a friend, so objects come from TCalculo::Create, as
// in PrevisaoAdiantamento13; the members are set up in AfterCreate.
TPrevisao_Ad13Salario::TPrevisao_Ad13Salario(TComponent *AOwner) : TCalculo_Ad13Salario(AOwner) {}

TPrevisao_Ad13Salario::~TPrevisao_Ad13Salario() {
    // The situations are unlinked first: the forecast set no longer positions them.
    if (FDSSit)
        FDSSit->SetDetalhe(nullptr, "");
}

void TPrevisao_Ad13Salario::AfterCreate(TComponent *prOwner) {
    TCalculo_Ad13Salario::AfterCreate(prOwner);
    FStatus = nullptr;
    FTemDados = false;
    // Created once and reused: Select_Calc loads it for the whole selection and
    // SituacoesDoColaborador searches it per employee.
    FDAOSit.reset(TSitColMGR::CreateMgr(nullptr));
    FRef = std::make_unique<TReferencia_JOV>();
    pCriaCDS();
}

void TPrevisao_Ad13Salario::pCriaCDS() {
    FCDS = std::make_unique<TDAOFactory>(nullptr, "", "FCDS", "");
    TDAOFactory &d = *FCDS;
    d.AddFieldDef("BDCODEMP", VarType::Integer);
    d.AddFieldDef("BDCODCOL", VarType::Integer);
    d.AddFieldDef("BDTIPOPREVISAO", VarType::Integer);
    d.AddFieldDef("BDNOMCOL", VarType::Text, 70);
    d.AddFieldDef("BDDATAADMCOL", VarType::Date);
    d.AddFieldDef("BDDATARESCISAO", VarType::Date);
    for (const char *coluna : previsao13::kColunas)
        d.AddFieldDef(coluna, VarType::Money);
    // This order keeps the rows of one employee together with the kinds in sequence;
    // PrevisaoAdiantamento13 depends on it to start a new employee whenever the code changes.
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPOPREVISAO");

    FCDSSit = std::make_unique<TDAOFactory>(nullptr, "", "FCDSSit", "");
    TDAOFactory &s = *FCDSSit;
    s.AddFieldDef("BDCODEMP", VarType::Integer);
    s.AddFieldDef("BDCODCOL", VarType::Integer);
    s.AddFieldDef("BDTIPOPREVISAO", VarType::Integer);
    s.AddFieldDef("BDDATAINISIT", VarType::Date);
    s.AddFieldDef("BDCODSIT", VarType::Integer);
    // Wide because one row can list the absences of twelve months in a single text.
    s.AddFieldDef("BDDESCSIT", VarType::Text, 2000);
    // All situation rows carry the same kind, so within an employee the start date decides the
    // order, then the code.
    s.SetIndexFieldNames("BDCODEMP;BDCODCOL;BDTIPOPREVISAO;BDDATAINISIT;BDCODSIT");

    // A host positioned on a forecast row finds that employee's situations from the current one on.
    FDSSit = std::make_unique<TDataSource>(FCDS.get());
    // The link leaves the kind out on purpose of matching: situations are stored under the
    // proportional kind alone, yet must be found from any forecast row of the employee.
    FDSSit->SetDetalhe(FCDSSit.get(), "BDCODEMP;BDCODCOL");
}

void TPrevisao_Ad13Salario::Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                                        const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                                        const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    // An advance already stored does not stop the forecast: every employee is forecast from a fresh run.
    TParCalculo filtro = prFiltro;
    // Set on a copy, as the host's filter is constant and stays as it was.
    filtro.wRecalcula = true;
    TCalculo_Ad13Salario::Select_Calc(prOwner, prRef, prCondEmpresa, prCondColaborador, prTabelas, filtro, prDataIni,
                                      prDataFim);
    // These settings follow the inherited Select_Calc so that they hold for the loop below
    // whatever that call set up; moved before it, they could be overwritten.
    pGravaCalculo(false);
    FPercAd13Sal = Currency::FromUnits(50);
    SetTipoProporcionalidadeAd13(TProporcAd13::pa13_AteDezembro);
    FBuscaConfiguracao = true;

    // Both sets are emptied together, so a second Select_Calc on the same object does not mix its
    // rows with those of the first.
    FCDS->EsvaziaLinhas();
    FCDSSit->EsvaziaLinhas();
    FTemDados = false;

    if (FStatus) {
        FStatus->SetLabelPrincipal("Calculando adiantamento de 13º salário...");
        FStatus->SetMaximoPrincipal(RecordCount());
        FStatus->SetPosicaoPrincipal(1);
    }
    // The reference is YYYYMM, so 202406 / 100 gives 2024. The situations of the whole year are
    // read in one go here, before the loop, instead of once per employee.
    const int ano = prRef / 100;
    FDAOSit->SelectSitRef(prCondEmpresa, prCondColaborador, TDateTime::EncodeDate(ano, 1, 1),
                          TDateTime::EncodeDate(ano, 12, 31));
    for (; !Eof(); Next()) {
        if (FStatus)
            FStatus->SetLabelSecundario("Empresa: " + std::to_string(GetCODEMP()) +
                                        " Colaborador: " + std::to_string(GetCODCOL()) + " - " + GetNOMCOL());
        // An employee whose calculation did not run adds no rows, but the progress still moves on
        // below, in step with the record count given as its maximum.
        pCalculaPrevisao();
        if (FStatus)
            FStatus->AvancaPrincipal();
    }
    FCDS->First();
}

// --- the breakdown of the items ----------------------------------------------------------------------------

TTipoPrevisao13 TPrevisao_Ad13Salario::TipoDaVerba(const TVerbaCalc &prVerba) {
    const std::string &c = prVerba.Dados().ClaVer;
    using T = TTipoPrevisao13;
    const struct {
        const char *prefixo;
        T tipo;
    } tipos[] = {{"4.010", T::tpr13MaternidadeEmp}, {"4.012", T::tpr13AciTrab}, {"4.014", T::tpr13Doenca},
                 {"4.016", T::tpr13DoencaTrab},     {"4.018", T::tpr13Militar}, {"4.020", T::tpr13Outras}};
    for (const auto &t : tipos)
        if (c.rfind(t.prefixo, 0) == 0)
            return t.tipo;
    return T::tpr13Integral;
}

int TPrevisao_Ad13Salario::ColunaDaVerba(const TVerbaCalc &prVerba, bool &prSomas) {
    using previsao13::ComecaCom;
    // The tests run from the specific to the general, and the first match decides both the column
    // and which pair of values the caller reads. Items under "4.014" and "4.020" match none of the
    // lists and get -1.
    const std::string &c = prVerba.Dados().ClaVer;
    prSomas = true;
    if (ComecaCom(c, {"4.001.1", "4.010.1", "4.012.1", "4.016.1", "4.018.1"})) {
        if (ComecaCom(c, {"4.001.1.0", "4.010.1.0", "4.012.1.0", "4.016.1.0", "4.018.1.0"}))
            return c_COL_ADICINS;
        if (ComecaCom(c, {"4.001.1.1", "4.010.1.1", "4.012.1.1", "4.016.1.1", "4.018.1.1"}))
            return c_COL_ADICPER;
        if (ComecaCom(c, {"4.001.1.2", "4.010.1.2", "4.012.1.2", "4.016.1.2", "4.018.1.2"}))
            return c_COL_ADICNOT;
        return c_COL_ADICOUT;
    }
    if (ComecaCom(c, {"4.001.2", "4.010.2", "4.012.2", "4.016.2", "4.018.2"})) {
        const struct {
            char sub;
            int coluna;
        } medias[] = {{'0', c_COL_HE}, {'1', c_COL_DSRHE}, {'2', c_COL_RV}, {'3', c_COL_DSRRV}};
        for (const auto &m : medias)
            if (c.size() >= 9 && c[7] == '.' && c[8] == m.sub)
                return m.coluna;
        return -1;
    }
    if (ComecaCom(c, {"4.001.0.0", "4.010.0.0", "4.012.0.0", "4.016.0.0", "4.018.0.0", "4.001.0.1", "4.001.9",
                      "4.010.9", "4.012.9", "4.016.9", "4.018.9"}))
        return c_COL_SALARIO;
    // From here on the item's own value counts, not its sums.
    prSomas = false;
    // Must stay ahead of the general "4.001" test, which would otherwise sort "4.001.8" by its
    // type instead of always as a deduction.
    if (ComecaCom(c, {"4.001.8", "4.047.0"}))
        return c_COL_DESCOUTROS;
    if (ComecaCom(c, {"4.001"})) {
        // The rest of "4.001" has no subgroup to go by, so the item's type decides: 0 is an
        // earning, 1 a deduction, and another type stays out of the columns.
        const int tipo = prVerba.GetTipoCodVer();
        return tipo == 0 ? c_COL_PROVOUTROS : tipo == 1 ? c_COL_DESCOUTROS : -1;
    }
    return -1;
}

Currency TPrevisao_Ad13Salario::ValorIntegral(Currency prValor, Currency prValorInt, Currency prMeses13) {
    // An integral value the calculation already worked out takes precedence; the projection below
    // is for items without one.
    if (!prValorInt.IsZero())
        return prValorInt;
    if (prValor.IsZero())
        return Currency();
    // With the full twelve months the value is already integral.
    if (prMeses13 >= Currency::FromUnits(12))
        return prValor;
    // Guards the division below: without months there is nothing to project from.
    if (prMeses13.IsZero())
        return Currency();
    // Scales the earned months up to twelve: 500.00 for 5 months is 100.00 a month, so 1200.00.
    return Arredonda(prValor / prMeses13 * Currency::FromUnits(12), 2);
}

Currency TPrevisao_Ad13Salario::TaxaFGTS(Currency prBase) {
    // The percentage is a whole number of percent, hence the division by 100: at 8, a base of
    // 1234.56 gives 98.7648, which becomes 98.76.
    return Corta(GetPercFGTS() * prBase / Currency::FromUnits(100), 2);
}

// --- one employee ------------------------------------------------------------------------------------------

void TPrevisao_Ad13Salario::pCalculaPrevisao() {
    // Fills the items and the months, taxes and bases that the rest of this method reads, so it
    // must come first.
    Execute();
    TIntCalc *ic = GetIntCalc();
    // Leaves before anything is appended: an employee without a calculation gets neither forecast
    // nor situation rows, and FTemDados is not touched.
    if (!ic || !FExecutoCalculo)
        return;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // Must precede SituacoesDoColaborador, which takes the year and the last day of the month from
    // FRef.
    FRef->SetReferencia(FReferencia);
    SituacoesDoColaborador();

    // The INSS method of the integral 13th salary.
    TTypeCalcINSS tipoInss = TTypeCalcINSS::tciNormal;
    // The method chosen here serves the recalculation for fewer than twelve months; with twelve,
    // the run's own INSS is used. The later test wins: contract type 1 with category 24 ends as
    // tciPercFixo, with category 11 as tciUltimaFaixa.
    if (GetContrCol() == 1 || GetContrCol() == 2) {
        tipoInss = TTypeCalcINSS::tciUltimaFaixa;
        const int categoria = GetCategoriaeSocial();
        // The code is read once per company and kept in the map. A missing company or a null code
        // is kept as 0, so the query is not repeated and the comparison with 639 fails.
        if (!FFpas.count(emp)) {
            const auto r = ConexaoAtual()->Query("select BDCODFPAS from TEMPRESAS where BDCODEMP = ?", {Variant(emp)});
            FFpas[emp] = r.rows.empty() || r.rows.front().front().IsNull() ? 0 : r.rows.front().front().AsInteger();
        }
        if (categoria == 24 || categoria == 25 || (FFpas[emp] == 639 && categoria >= 13 && categoria <= 15))
            tipoInss = TTypeCalcINSS::tciPercFixo;
    }

    // The breakdown: per kind the months and the column sums; the integral kind keeps its integral sums
    // (in somas[0]) and its proportional sums apart.
    const Currency meses13 = ic->GetMeses13();
    // The braces start every sum at zero, which the additions below and the test for months above
    // zero rely on.
    std::array<TSomas, previsao13::kTipos> somas{};
    TSomas proporcional{};
    Currency baseInss, baseFgts, baseIr, baseIrSemDescontos;
    for (const auto &v : *FVerbas) {
        bool somadas = false;
        const int coluna = ColunaDaVerba(*v, somadas);
        const Currency valor = somadas ? v->GetSomaValor() : v->wValor;
        const Currency valorInt = somadas ? v->GetSomaValorInt() : v->wValorInt;
        const Currency integral = ValorIntegral(valor, valorInt, meses13);
        const TTipoPrevisao13 tipo = TipoDaVerba(*v);
        // The item of a leave the employee was not on is worth nothing in the year: its integral value (a
        // whole 13th salary) would count the integral 13th salary twice in the bases.
        if (tipo != TTipoPrevisao13::tpr13Integral && valor.IsZero())
            continue;
        if (coluna >= 0) {
            // Leave kinds keep the value of the year, as their rows show what the leave itself
            // accounts for. The integral kind feeds two rows at once: 500.00 earned in 5 months
            // adds 500.00 to the proportional sums and 1200.00 to the integral ones.
            if (tipo != TTipoPrevisao13::tpr13Integral)
                somas[size_t(tipo)][size_t(coluna)] += valor;
            else {
                somas[0][size_t(coluna)] += integral;
                proporcional[size_t(coluna)] += valor;
            }
        }
        // The bases are gathered outside the column test, so an item without a column still
        // counts. They take integral values, leave items included, because they serve the taxes of
        // the full-year row.
        if (v->GetINSSVer() == 3)
            baseInss += integral;
        if (v->GetFGTSVer() == 3)
            baseFgts += integral;
        if (int(v->GetIRVer()) == 3 && !v->ClaVer("9")) {
            baseIr += integral;
            // Equal to baseIr up to this point; the two part when the INSS is taken off baseIr
            // below, and the income tax calculation receives both.
            baseIrSemDescontos += integral;
        }
    }

    // Months of each kind.
    somas[size_t(TTipoPrevisao13::tpr13Integral)][c_COL_MESES13] = Currency::FromUnits(12);
    proporcional[c_COL_MESES13] = meses13;
    somas[size_t(TTipoPrevisao13::tpr13MaternidadeEmp)][c_COL_MESES13] = ic->GetMesesMatEmp13();
    somas[size_t(TTipoPrevisao13::tpr13DoencaTrab)][c_COL_MESES13] = ic->GetMesesDoeRelTrab13();
    somas[size_t(TTipoPrevisao13::tpr13AciTrab)][c_COL_MESES13] = ic->GetMesesAciTrab13();
    somas[size_t(TTipoPrevisao13::tpr13Militar)][c_COL_MESES13] = ic->GetMesesServMilitar13();

    // The taxes of the integral 13th salary.
    Currency inssInt, irInt, fgtsInt;
    // With twelve months the integral and the proportional 13th salary coincide, so the run's own
    // taxes serve for both. Otherwise they are worked out again on the integral bases.
    if (meses13 == Currency::FromUnits(12)) {
        inssInt = ic->GetValINSS13();
        irInt = ic->GetValIR13();
        fgtsInt = ic->GetValFGTS13();
    } else {
        // When the company's row is not found, empCalc is null and the table codes fall back to 1.
        TEmpCalc *empCalc = FDAOEMP && FDAOEMP->SearchKeyRefEmp(emp) ? FDAOEMP : nullptr;
        // Without the bracket table the INSS stays zero, and the income tax base is then reduced
        // by nothing.
        if (FDAOInss) {
            TParamInss p;
            p.prIndicadorMV = ic->GetIndicadorMV(); // reads the contract's multiple-employment rows
            p.prDAOBaseMV = FDAOConCon_MVinc.get();
            p.prEmp = emp;
            p.prCol = col;
            p.prTipoCalc = 1;
            p.prTipoCalculoInss = tipoInss;
            p.prCodInss = empCalc ? empCalc->GetCodInss() : 1;
            p.prBase = baseInss;
            p.prBaseMV = ic->GetBaseInss13MultVinc();
            p.prValMV = ic->GetValorInss13MultVinc();
            // The reference of the run: the brackets in force, not the single rate of before 03/2020.
            p.prRefCalc = FReferencia;
            inssInt = Corta(FDAOInss->ValorInss(p).ValINSS, 2);
        }
        // Must come after the INSS and before the income tax, whose base is net of it: 3000.00
        // with an INSS of 250.00 is taxed on 2750.00.
        baseIr -= inssInt;
        // This object belongs to the inherited calculation, so its fields are set again for the
        // integral amounts, and the earlier amounts are zeroed so that none enters this tax.
        TControlaDesSimplificadoIR &s = *FDadosIR_Simpl_13;
        s.FORDEMCALCATU = 0;
        s.FBaseIRBruta = baseIr;
        s.FValorDeducoesLegais = inssInt;
        s.FValorPrevidencia = ic->GetValorPrevidenciaPrivada13();
        s.FBaseIRBrutaAnterior = s.FValorDeducoesLegaisAnteriores = s.FValorPrevidenciaAnteriores = Currency();
        if (FDAOIr) {
            TParamIr p;
            p.prObjSimplificado = &s;
            p.prCodIr = empCalc ? empCalc->GetCodIr() : 1;
            p.prTipoCalcIR = ic->FTipoCalcIR;
            p.prCodTCA = GetCodTCA();
            p.prNroDep = ic->GetDepIR();
            p.prBase = baseIr;
            p.prAliqIR = Currency::FromUnits(-1);
            p.prBaseSemDescontos = baseIrSemDescontos;
            p.prTipoCalcReducao = 6;
            // Rounded to cents, whereas the INSS above goes through Corta.
            irInt = Arredonda(FDAOIr->ValorIr(p).ValIR, 2);
        }
        fgtsInt = TaxaFGTS(baseFgts);
    }

    // Nets: the earnings of the ten columns less the deductions and the withheld taxes (not the FGTS).
    Currency liquidoInt, liquidoProp;
    // The loop depends on the earnings being contiguous, from c_COL_SALARIO to c_COL_PROVOUTROS;
    // months lie before them and deductions after. Earnings of 3000.00 less 100.00 of deductions,
    // 250.00 of INSS and 50.00 of income tax net 2600.00.
    for (int c = c_COL_SALARIO; c <= c_COL_PROVOUTROS; ++c) {
        liquidoInt += somas[0][size_t(c)];
        liquidoProp += proporcional[size_t(c)];
    }
    liquidoInt -= somas[0][c_COL_DESCOUTROS] + inssInt + irInt;
    liquidoProp -= proporcional[c_COL_DESCOUTROS] + ic->GetValINSS13() + ic->GetValIR13();

    // The rows: integral, proportional, then each kind of leave with months.
    const TDateTime admissao = GetDATAADMCOL();
    // Leaves the new row open for editing: the caller must finish it, through impostos, which adds
    // the taxes and posts, or with a Post of its own. Otherwise the amounts are not stored as a
    // complete row.
    auto linha = [&](TTipoPrevisao13 prTipo, const TSomas &prSomas) {
        TDAOFactory &d = *FCDS;
        d.Append();
        d.FN("BDCODEMP").SetValue(Variant(emp));
        d.FN("BDCODCOL").SetValue(Variant(col));
        d.FN("BDTIPOPREVISAO").SetValue(Variant(int(prTipo)));
        d.FN("BDNOMCOL").SetValue(Variant(GetNOMCOL()));
        d.FN("BDDATAADMCOL").SetValue(admissao.IsNull() ? Variant() : Variant(admissao));
        for (int c = c_COL_MESES13; c <= c_COL_DESCOUTROS; ++c)
            d.FN(previsao13::kColunas[c]).SetValue(Variant(prSomas[size_t(c)]));
    };
    auto impostos = [&](Currency prInss, Currency prIr, Currency prFgts, Currency prLiquido) {
        TDAOFactory &d = *FCDS;
        d.FN("BDINSS").SetValue(Variant(prInss));
        d.FN("BDIR").SetValue(Variant(prIr));
        d.FN("BDFGTS").SetValue(Variant(prFgts));
        d.FN("BDLIQUIDO").SetValue(Variant(prLiquido));
        d.Post();
    };
    linha(TTipoPrevisao13::tpr13Integral, somas[0]);
    impostos(inssInt, irInt, fgtsInt, liquidoInt);
    linha(TTipoPrevisao13::tpr13Proporc, proporcional);
    impostos(ic->GetValINSS13(), ic->GetValIR13(), ic->GetValFGTS13(), liquidoProp);
    // Walks the enumeration by number, so the leave kinds must stay contiguous between these two.
    // A kind whose months were not set above keeps zero and gets no row, even if its columns have
    // sums. These rows carry no taxes or net.
    for (int t = int(TTipoPrevisao13::tpr13Maternidade); t <= int(TTipoPrevisao13::tpr13Outras); ++t)
        if (somas[size_t(t)][c_COL_MESES13] > Currency()) {
            linha(TTipoPrevisao13(t), somas[size_t(t)]);
            FCDS->Post();
        }
    FTemDados = true;
}

// Gathers three sources into one list: the admission, the unjustified absences taken from the
// calculation just run, and the stored situations. It therefore needs Execute and FRef to have
// gone first.
void TPrevisao_Ad13Salario::SituacoesDoColaborador() {
    const int emp = GetCODEMP(), col = GetCODCOL(), ano = FRef->GetAno();
    TDAOFactory &s = *FCDSSit;
    auto linha = [&](TDateTime prInicio, int prCodigo, const std::string &prTexto) {
        s.Append();
        s.FN("BDCODEMP").SetValue(Variant(emp));
        s.FN("BDCODCOL").SetValue(Variant(col));
        // One fixed kind for all rows, so that the set's index sorts an employee's situations by
        // date.
        s.FN("BDTIPOPREVISAO").SetValue(Variant(int(TTipoPrevisao13::tpr13Proporc)));
        s.FN("BDDATAINISIT").SetValue(Variant(prInicio));
        s.FN("BDCODSIT").SetValue(Variant(prCodigo));
        s.FN("BDDESCSIT").SetValue(Variant(prTexto));
        s.Post();
    };
    // The admission and the absences sort ahead of the real situations (dates 0 and 1).
    if (!GetDATAADMCOL().IsNull() && GetDATAADMCOL().Year() == ano)
        linha(TDateTime(0.0), 0, "Colaborador admitido no ano");
    if (TIntCalc *ic = GetIntCalc()) {
        const std::array<Currency, 12> faltas = ic->GetListaFaltasDiasAno();
        std::string texto;
        // Months without absences are passed over: 2 days in January and 1 in March give "Janeiro
        // 2, Março 1". With none in the year no row is written.
        for (int m = 0; m < 12; ++m)
            if (faltas[size_t(m)] > Currency())
                texto += (texto.empty() ? "" : ", ") + std::string(previsao13::kMeses[m]) + " " +
                         previsao13::Dias(faltas[size_t(m)]);
        if (!texto.empty())
            linha(TDateTime(1.0), 0, "Faltas não justificadas no ano: " + texto);
    }
    // The search stops at the nearest row, which may be another employee's; the key test in the
    // loop below is what keeps those out.
    if (!FDAOSit || !FDAOSit->SearchNearest("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        return;
    const TDateTime fimMes = FRef->GetUltimoDia();
    for (; !FDAOSit->Eof() && FDAOSit->FN("BDCODEMP").AsInteger() == emp && FDAOSit->FN("BDCODCOL").AsInteger() == col;
         FDAOSit->Next()) {
        const TDateTime inicio = FDAOSit->FN("BDDATAINISIT").AsDateTime();
        const int codigo = FDAOSit->FN("BDCODSIT").AsInteger();
        std::string texto =
            std::to_string(codigo) + "-" + FDAOSit->FN("BDDESCSIT").AsString() + ". Desde " + previsao13::Data(inicio);
        if (FDAOSit->FN("BDDATAFIMSIT").IsNull()) {
            // An open situation is counted up to the last day of the reference month, both ends
            // included: from 10 June with reference June it is 30 - 10 + 1 = 21 days.
            const int dias = int(fimMes.DateNumber() - inicio.DateNumber()) + 1;
            texto += ", sem data de retorno. " + std::to_string(dias) + " dia(s)";
        } else {
            const TDateTime fim = FDAOSit->FN("BDDATAFIMSIT").AsDateTime();
            // Both ends count here too: 1 to 15 March is 15 days.
            const int dias = int(fim.DateNumber() - inicio.DateNumber()) + 1;
            texto += " até " + previsao13::Data(fim) + ". " + std::to_string(dias) + " dia(s)";
        }
        linha(inicio, codigo, texto);
    }
}

std::vector<TPrevisao13Colaborador> PrevisaoAdiantamento13(int prEmp, const std::string &prCondCol, int prRef,
                                                           TInconsistencias_JOV &prLista,
                                                           TfrStatusProcesso *prStatus) {
    TComponent owner(nullptr);
    std::unique_ptr<TPrevisao_Ad13Salario> previsao(TCalculo::Create<TPrevisao_Ad13Salario>(&owner));
    // The list and the status frame are handed over before Select_Calc, since the whole forecast
    // happens inside that call.
    previsao->SetInconsistencia(&prLista);
    previsao->SetStatusProcesso(prStatus);
    previsao->Select_Calc(&owner, prRef, "BDCODEMP = " + std::to_string(prEmp), prCondCol, nullptr, TParCalculo(),
                          TDateTime(), TDateTime());
    std::vector<TPrevisao13Colaborador> colaboradores;
    TDAOFactory &linhas = *previsao->DataSet();
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const int col = linhas.FN("BDCODCOL").AsInteger();
        // Comparing with the last employee is enough because the rows come ordered by code and the
        // selection covers one company.
        if (colaboradores.empty() || colaboradores.back().CodCol != col) {
            TPrevisao13Colaborador c;
            c.CodCol = col;
            c.Nome = linhas.FN("BDNOMCOL").AsString();
            c.Admissao = linhas.FN("BDDATAADMCOL").AsDateTime();
            colaboradores.push_back(std::move(c));
        }
        TLinhaPrevisao13 l;
        l.Tipo = static_cast<TTipoPrevisao13>(linhas.FN("BDTIPOPREVISAO").AsInteger());
        // Valores has sixteen places, one per name in kColunas, in the same order.
        for (size_t i = 0; i < l.Valores.size(); ++i)
            l.Valores[i] = linhas.FN(previsao13::kColunas[i]).AsCurrency();
        colaboradores.back().Linhas.push_back(l);
    }
    TDAOFactory &situacoes = *previsao->DataSetSit();
    // Read in a second pass because moving the forecast set repositions this one through their
    // link.
    size_t k = 0;
    for (situacoes.First(); !situacoes.Eof(); situacoes.Next()) {
        const int col = situacoes.FN("BDCODCOL").AsInteger();
        // Both lists ascend by code, so k never goes back: with employees 3 and 7, a situation of
        // 7 moves k from 0 to 1. A situation without a forecast employee is skipped.
        while (k < colaboradores.size() && colaboradores[k].CodCol < col)
            ++k;
        if (k < colaboradores.size() && colaboradores[k].CodCol == col)
            colaboradores[k].Situacoes.push_back({situacoes.FN("BDDATAINISIT").AsDateTime(),
                                                  situacoes.FN("BDCODSIT").AsInteger(),
                                                  situacoes.FN("BDDESCSIT").AsString()});
    }
    // By now the result holds its own copies of names, amounts and texts, so it outlives the
    // calculation and its data sets.
    previsao->FreeCalc();
    return colaboradores;
}

} // namespace folha
