#include "engine/uPeriodoAquisitivo.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>

namespace folha {

namespace uPeriodoAquisitivo {

//! Days of [prIni, prFim] (an open end is 0) inside [prDe, prAte].
int DiasDentro(int prIni, int prFim, int prDe, int prAte) {
    const int de = std::max(prIni, prDe), ate = std::min(prFim == 0 ? prAte : prFim, prAte);
    return ate >= de ? ate - de + 1 : 0;
}

//! Days a whole period is worth by its unjustified absences (0: lost).
int DiasPorFaltas(int prFaltas) {
    return prFaltas <= 5 ? 30 : prFaltas <= 14 ? 24 : prFaltas <= 23 ? 18 : prFaltas <= 32 ? 12 : 0;
}

//! Twelfths of service from prIni to prAte (both included): whole months, and a last fraction of 15
//! days or more.
int Avos(TDateTime prIni, TDateTime prAte) {
    int meses = 0;
    while (meses < 12 && IncMonth(prIni, meses + 1).DateNumber() - 1 <= prAte.DateNumber())
        ++meses;
    if (meses < 12 && prAte.DateNumber() - IncMonth(prIni, meses).DateNumber() + 1 >= 15)
        ++meses;
    return meses;
}

const char *const ColunasRegistro = "BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, coalesce(BDQTDGOZOFE, 0) GOZO, "
                                    "coalesce(BDQTDABONOFE, 0) ABONO, coalesce(BDDATAPAGFE, BDINIPERGOZOFE) PAGA";
const char *const OrdemRegistros = "BDINIPERAQUISFE, BDCODFE";

TRegistroFeriasPeriodo RegistroDaLinha(const std::vector<Variant> &l, size_t prDe) {
    const TDateTime paga = l[prDe + 5].AsDateTime();
    return {l[prDe].AsDateTime().DateNumber(), int(l[prDe + 1].AsInteger()), l[prDe + 2].AsDateTime(),
            int(l[prDe + 3].AsInteger()),      int(l[prDe + 4].AsInteger()), paga.IsNull() ? 0 : paga.DateNumber()};
}

} // namespace uPeriodoAquisitivo

std::vector<TRegistroFeriasPeriodo> RegistrosDeFerias(int prEmp, int prCol) {
    using namespace uPeriodoAquisitivo;
    std::vector<TRegistroFeriasPeriodo> registros;
    for (const auto &l :
         ConexaoAtual()
             ->Query(std::string("select ") + ColunasRegistro +
                         " from QRH_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? order by " + OrdemRegistros,
                     {Variant(prEmp), Variant(prCol)})
             .rows)
        registros.push_back(RegistroDaLinha(l, 0));
    return registros;
}

std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosAte(TIntCalc &p, TDateTime prAdmissao, TDateTime prAte,
                                                           TDateTime prProjecao) {
    if (prAdmissao.IsNull() || prAte < prAdmissao)
        return {};
    // Absences and leaves of the whole service.
    TDAOFactory *sit = p.SituacoesDoPeriodo(prAdmissao, prAte);
    p.SelecionaAuxiliares(prAdmissao.YYYYMMDD(), prAte.YYYYMMDD());
    return PeriodosAquisitivosAte(p.GetCODEMP(), p.GetCODCOL(), prAdmissao, prAte, sit, p.FDAOFalAux.get(), false,
                                  prProjecao);
}

std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosAte(int prEmp, int prCol, TDateTime prAdmissao, TDateTime prAte,
                                                           TDAOFactory *prSituacoes, TDAOFactory *prFaltas,
                                                           bool prPagasAte, TDateTime prProjecao) {
    if (prAdmissao.IsNull() || prAte < prAdmissao)
        return {};
    return PeriodosAquisitivosAte(prEmp, prCol, prAdmissao, prAte, RegistrosDeFerias(prEmp, prCol), prSituacoes,
                                  prFaltas, prPagasAte, prProjecao);
}

std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosAte(int prEmp, int prCol, TDateTime prAdmissao, TDateTime prAte,
                                                           const std::vector<TRegistroFeriasPeriodo> &prRegistros,
                                                           TDAOFactory *prSituacoes, TDAOFactory *prFaltas,
                                                           bool prPagasAte, TDateTime prProjecao) {
    using namespace uPeriodoAquisitivo;
    std::vector<TPeriodoAquisitivoData> periodos;
    if (prAdmissao.IsNull() || prAte < prAdmissao)
        return periodos;
    const int emp = prEmp, col = prCol;

    std::vector<TRegistroFeriasPeriodo> registros;
    for (const TRegistroFeriasPeriodo &r : prRegistros)
        if (!prPagasAte || r.Paga == 0 || r.Paga <= prAte.DateNumber())
            registros.push_back(r);

    TDAOFactory *sit = prSituacoes, *fal = prFaltas;
    // The columns read for every row of every period, found once.
    const int falData = fal ? fal->FindField("BDDATAFAL") : -1;
    const int sitGrupo = sit ? sit->FindField("BDGRUPOSIT") : -1;
    const int sitEmp = sit ? sit->FindField("BDCODEMP") : -1, sitCol = sit ? sit->FindField("BDCODCOL") : -1;
    const int sitIni = sit ? sit->FindField("BDDATAINISIT") : -1, sitFim = sit ? sit->FindField("BDDATAFIMSIT") : -1;
    // The contract ends at the notice's projection when there is one: the service up to it completes
    // the periods and runs their concession years.
    const int fimContrato = !prProjecao.IsNull() && prProjecao > prAte ? prProjecao.DateNumber() : prAte.DateNumber();

    for (int k = 0;; ++k) {
        const TDateTime ini = IncMonth(prAdmissao, 12 * k);
        if (ini > prAte)
            break;
        TPeriodoAquisitivoData per;
        per.Ini = ini.DateNumber();
        per.Fim = IncMonth(prAdmissao, 12 * (k + 1)).DateNumber() - 1;
        const int ate = std::min(per.Fim, prAte.DateNumber());
        per.Completo = per.Fim <= fimContrato;
        if (per.Completo)
            per.Tipo = fimContrato > IncMonth(TDateTime(per.Fim), 12).DateNumber() ? TTipoFerias::tfDobro
                                                                                   : TTipoFerias::tfVencidas;
        per.Avos = per.Completo ? 12 : Avos(ini, TDateTime(ate));

        int faltas = 0;
        if (fal)
            for (fal->First(); !fal->Eof(); fal->Next()) {
                const int dia = fal->Fields(falData).AsDateTime().DateNumber();
                faltas += dia >= per.Ini && dia <= ate;
            }
        int beneficio = 0, licenca = 0;
        if (sit && sitGrupo >= 0)
            for (sit->First(); !sit->Eof(); sit->Next()) {
                if (sit->Fields(sitEmp).AsInteger() != emp || sit->Fields(sitCol).AsInteger() != col)
                    continue;
                const int grupo = sit->Fields(sitGrupo).AsInteger();
                const TDateTime i = sit->Fields(sitIni).AsDateTime(), f = sit->Fields(sitFim).AsDateTime();
                const int dias = DiasDentro(i.DateNumber(), f.IsNull() ? 0 : f.DateNumber(), per.Ini, ate);
                if (grupo == 1 || grupo == 2 || grupo == 6) // sickness and accident benefits
                    beneficio += dias;
                else if (grupo == 7) // unpaid leave
                    licenca += dias;
            }
        const int direito = DiasPorFaltas(faltas);
        per.Faltas = faltas;
        per.Perdido = direito == 0 || beneficio > 180 || licenca > 30;
        for (const TRegistroFeriasPeriodo &r : registros)
            if (r.Inicio == per.Ini) {
                per.Gozados += r.Gozados;
                per.Abonados += r.Abonados;
                per.Registros.emplace_back(r.Codigo, r.IniGozo);
            }
        if (!per.Perdido) {
            per.Integral = Currency::FromUnits(direito);
            per.Direito = Currency::FromUnits(direito);
            if (!per.Completo)
                per.Direito = per.Direito * int64_t{per.Avos} / int64_t{12};
        }
        per.Liquido = std::max(Currency(), per.Direito - Currency::FromUnits(per.Dados()));
        periodos.push_back(per);
    }
    return periodos;
}

namespace uPeriodoAquisitivo {

TPerAqui ParaLista(const TPeriodoAquisitivoData &prPer, int prCodigo, TDateTime prIniGozo) {
    TPerAqui p;
    p.FPerAquiIni = TDateTime(prPer.Ini);
    p.FPerAquiFim = TDateTime(prPer.Fim);
    p.FDataIniGozo = prIniGozo;
    p.FCodFerias = prCodigo;
    p.FTipoFerias = prPer.Tipo;
    p.FSituacaoFerias = prPer.Perdido ? TSituacaoFerias::tsfPerdaPeriodo : TSituacaoFerias::tsfNormal;
    p.FDiasLiquido = prPer.Liquido;
    p.FDiasDireitoFerPeriodoSP = prPer.Direito;
    p.FDiasFerias_Dado = Currency::FromUnits(prPer.Gozados);
    p.FDiasAbono_Dado = Currency::FromUnits(prPer.Abonados);
    return p;
}

} // namespace uPeriodoAquisitivo

void TPeriodoAquisitivo::Select_Colaboradores_Com_Rescisao(const std::string &, const std::string &, int prReferencia,
                                                           TCalculo *prCalculo, int prTipoRescisao) {
    FCalculo = prCalculo;
    FReferencia = prReferencia;
    FTipoRescisao = prTipoRescisao;
    FLista.Clear();
}

void TPeriodoAquisitivo::Select_Colaboradores(const std::string &, const std::string &, int prReferencia,
                                              TCalculo *prCalculo) {
    FCalculo = prCalculo;
    FReferencia = prReferencia;
    FTipoRescisao = 0;
    FLista.Clear();
}

void TPeriodoAquisitivo::Clear() {
    FLista.Clear();
    FCalculo = nullptr;
}

std::vector<TPeriodoAquisitivoData> TPeriodoAquisitivo::Periodos(int prCodEmp, int prCodCol, TDateTime prData,
                                                                 TDateTime prProjecao) {
    TIntCalc *interpretador = FCalculo ? FCalculo->GetIntCalc() : nullptr;
    if (!interpretador || FCalculo->Eof() || FCalculo->GetCODEMP() != prCodEmp || FCalculo->GetCODCOL() != prCodCol)
        return {};
    return PeriodosAquisitivosAte(*interpretador, FCalculo->GetDATAADMCOL(), prData, prProjecao);
}

TListPerAqui *TPeriodoAquisitivo::GetListaPerAquisRescisao(int prCodEmp, int prCodCol, int, TDateTime prData) {
    FLista.Clear();
    // The indemnified notice projects the contract: the periods are settled as of its end.
    const TDateTime projecao = FCalculo && !FCalculo->Eof() && FCalculo->FindField("BDPROJECAOAVISO") >= 0
                                   ? FCalculo->FN("BDPROJECAOAVISO").AsDateTime()
                                   : TDateTime();
    for (const TPeriodoAquisitivoData &per : Periodos(prCodEmp, prCodCol, prData, projecao)) {
        // What the termination settles: days still due, or days enjoyed in advance to be discounted; and
        // the running period whose twelfths only the projected notice gives (under 15 days by the
        // termination), whose proportional vacation and its averages are paid for it.
        const bool projetado =
            !per.Completo && !per.Perdido && !projecao.IsNull() && projecao > prData && per.Ini <= prData.DateNumber();
        if (per.Liquido.IsZero() && Currency::FromUnits(per.Dados()) <= per.Direito && !projetado)
            continue;
        const auto &[codigo, gozo] =
            per.Registros.empty() ? std::pair<int, TDateTime>{0, TDateTime()} : per.Registros.back();
        FLista.Add(uPeriodoAquisitivo::ParaLista(per, codigo, gozo));
    }
    return &FLista;
}

TListPerAqui *TPeriodoAquisitivo::GetListaPerAquis(int prCodEmp, int prCodCol, int, int, int, TDateTime prData) {
    FLista.Clear();
    for (const TPeriodoAquisitivoData &per : Periodos(prCodEmp, prCodCol, prData)) {
        if (per.Registros.empty())
            FLista.Add(uPeriodoAquisitivo::ParaLista(per, 0, TDateTime()));
        for (const auto &[codigo, gozo] : per.Registros)
            FLista.Add(uPeriodoAquisitivo::ParaLista(per, codigo, gozo));
    }
    return &FLista;
}

TListPerAqui *TPeriodoAquisitivo::GetListaPerAquisHomologNet(int prCodEmp, int prCodCol, TDateTime prData) {
    FLista.Clear();
    const TDateTime projecao = FCalculo && !FCalculo->Eof() && FCalculo->FindField("BDPROJECAOAVISO") >= 0
                                   ? FCalculo->FN("BDPROJECAOAVISO").AsDateTime()
                                   : TDateTime();
    for (const TPeriodoAquisitivoData &per : Periodos(prCodEmp, prCodCol, prData, projecao))
        FLista.Add(uPeriodoAquisitivo::ParaLista(per, 0, TDateTime()));
    return &FLista;
}

void TPeriodoAquisitivo::Select_Colaboradores(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                              int prReferencia, bool) {
    FCalculo = nullptr;
    FReferencia = prReferencia;
    FTipoRescisao = 0;
    FLista.Clear();
    FTemColaborador = false;
    FAdmissao = TDateTime();
    // The conditions are the callers' own codes, never a text from outside.
    const std::string sql = "select first 1 COL.BDDATAADMCOL from QRH_EMP_TCOLCON COL where (COL." + prCondEmpresa +
                            ") and (COL." + prCondColaborador + ")";
    const TQueryResult r = ConexaoAtual()->Query(sql, {});
    if (r.rows.empty())
        return;
    FTemColaborador = true;
    FAdmissao = r.rows[0][0].IsNull() ? TDateTime() : r.rows[0][0].AsDateTime();
}

TListPerAqui *TPeriodoAquisitivo::GetListaPerAquisFerColetivas(int prCodEmp, int prCodCol, TDateTime prIniGozo, int,
                                                               bool, int, bool) {
    FLista.Clear();
    if (!FTemColaborador || FAdmissao.IsNull() || prIniGozo.IsNull() || prIniGozo < FAdmissao)
        return &FLista;
    const TDateTime vespera = prIniGozo - 1;
    std::vector<TPeriodoAquisitivoData> periodos;
    if (vespera >= FAdmissao) {
        std::unique_ptr<TDAOFactory> sit, fal;
        LeSituacoesEFaltas(prCodEmp, prCodCol, FAdmissao.YYYYMMDD(), vespera.YYYYMMDD(), sit, fal);
        periodos = PeriodosAquisitivosAte(prCodEmp, prCodCol, FAdmissao, vespera, sit.get(), fal.get());
    }
    auto comSaldo = [](const TPeriodoAquisitivoData &per) {
        TPerAqui p = uPeriodoAquisitivo::ParaLista(per, 0, TDateTime());
        p.FSaldoInicial = p.FSaldoFinal = per.Liquido;
        return p;
    };
    for (const TPeriodoAquisitivoData &per : periodos)
        if (per.Completo && !per.Perdido && per.Liquido > Currency())
            FLista.Add(comSaldo(per));
    for (const TPeriodoAquisitivoData &per : periodos)
        if (!per.Completo && !per.Perdido)
            FLista.Add(comSaldo(per));
    if (periodos.empty()) {
        // A vacation from the admission day itself: the first period, with nothing due yet.
        TPerAqui p;
        p.FPerAquiIni = FAdmissao;
        p.FPerAquiFim = IncMonth(FAdmissao, 12) - 1;
        FLista.Add(p);
    }
    return &FLista;
}

const TPerAqui *TPeriodoAquisitivo::GetLastPerAquis() const {
    return FLista.Count() == 0 ? nullptr : &FLista.GetPerAquis(FLista.Count() - 1);
}

void TPeriodoAquisitivo::LeDoColaborador(int prCodEmp, int prCodCol, TDateTime prAdmissao, TDateTime prData,
                                         std::vector<TRegistroFeriasPeriodo> &prRegistros,
                                         std::unique_ptr<TDAOFactory> &prSituacoes,
                                         std::unique_ptr<TDAOFactory> &prFaltas) {
    using namespace uPeriodoAquisitivo;
    if (!FCalculo->LeuSelecao()) {
        prRegistros = RegistrosDeFerias(prCodEmp, prCodCol);
        LeSituacoesEFaltas(prCodEmp, prCodCol, prAdmissao.YYYYMMDD(), prData.YYYYMMDD(), prSituacoes, prFaltas);
        return;
    }
    // Whatever their dates: the page's employees ask as of different days (the month's end, a termination,
    // last month's simulation), and each period counts only the days inside it.
    const TQueryResult &ferias = FCalculo->LeituraDaSelecao(
        "QRH_EMP_TFERIAS", std::string("BDCODEMP, BDCODCOL, ") + ColunasRegistro, "1 = 1", {}, OrdemRegistros);
    for (const auto &l : TCalculo::LinhasDoColaborador(ferias, prCodEmp, prCodCol))
        prRegistros.push_back(RegistroDaLinha(l, 2));
    const TQueryResult &situacoes = FCalculo->LeituraDaSelecao(
        "QRH_EMP_TSITCOL",
        "BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT, coalesce((select P.BDGRUPOSIT from "
        "QRH_BASE_TPREPSIT P where P.BDCODSIT = X.BDCODSIT), 11) BDGRUPOSIT",
        "1 = 1", {}, "BDDATAINISIT, BDCODSIT");
    prSituacoes = std::make_unique<TDAOFactory>(nullptr, "dmFolhaConsulta", "tbSitAux", "QRH_EMP_TSITCOL");
    prSituacoes->CarregaLinhas(situacoes.columns, TCalculo::LinhasDoColaborador(situacoes, prCodEmp, prCodCol));
    const TQueryResult &faltas = FCalculo->LeituraDaSelecao(
        "QRH_EMP_TFALTAS_ITENS", "BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL", "BDTIPOFAL in (1, 2)", {}, "BDDATAFAL");
    prFaltas = std::make_unique<TDAOFactory>(nullptr, "dmFolhaConsulta", "tbFalAux", "QRH_EMP_TFALTAS_ITENS");
    prFaltas->CarregaLinhas(faltas.columns, TCalculo::LinhasDoColaborador(faltas, prCodEmp, prCodCol));
}

TListPerAqui *TPeriodoAquisitivo::GetListaPerAquisProvisao(int prCodEmp, int prCodCol, TDateTime prData,
                                                           TDAOFactory *prComSaldo) {
    using namespace uPeriodoAquisitivo;
    FLista.Clear();
    if (!FCalculo || FCalculo->Eof() || FCalculo->GetCODEMP() != prCodEmp || FCalculo->GetCODCOL() != prCodCol)
        return &FLista;
    const TDateTime admissao = FCalculo->GetDATAADMCOL();
    if (admissao.IsNull() || prData < admissao)
        return &FLista;
    // The records, situations and absences are read once: the periods as of last month's end use the same rows.
    std::vector<TRegistroFeriasPeriodo> registros;
    std::unique_ptr<TDAOFactory> sit, fal;
    LeDoColaborador(prCodEmp, prCodCol, admissao, prData, registros, sit, fal);
    const std::vector<TPeriodoAquisitivoData> atual =
        PeriodosAquisitivosAte(prCodEmp, prCodCol, admissao, prData, registros, sit.get(), fal.get(), true);
    const TDateTime fimMesAnt = TDateTime::EncodeDate(prData.Year(), prData.Month(), 1) - 1;
    const std::vector<TPeriodoAquisitivoData> anterior =
        PeriodosAquisitivosAte(prCodEmp, prCodCol, admissao, fimMesAnt, registros, sit.get(), fal.get(), true);
    for (size_t i = 0; i < atual.size(); ++i) {
        const TPeriodoAquisitivoData &per = atual[i];
        const TPeriodoAquisitivoData *ant = nullptr;
        for (const TPeriodoAquisitivoData &a : anterior)
            if (a.Ini == per.Ini)
                ant = &a;
        const bool perdeuMes = per.Perdido && !(ant && ant->Perdido);
        const bool tinhaSaldo =
            prComSaldo && !prComSaldo->IsEmpty() &&
            prComSaldo->SearchKey("BDCODEMP;BDCODCOL;BDINIPERAQUISPFER",
                                  {Variant(prCodEmp), Variant(prCodCol), Variant(TDateTime(per.Ini))});
        const bool aberto = !per.Perdido && (!per.Completo || per.Liquido > Currency());
        const bool ultimo = i + 1 == atual.size();
        if (!aberto && !tinhaSaldo && !perdeuMes && !(ultimo && per.Perdido))
            continue;
        TPerAqui p = ParaLista(per, 0, TDateTime());
        p.FDataIniGozo = TDateTime();
        p.FPerdeuPeriodoMes = perdeuMes;
        p.FFaltasPeriodo = per.Faltas;
        // A period lost in the month is valued at what it gave until last month.
        const Currency integral = perdeuMes && ant ? ant->Integral : per.Integral;
        p.FDiasDireitoFerPeriodo = p.FDiasDireitoFerPeriodoAteFim = integral;
        p.FDiasDireitoFerPeriodoMesAntSP = ant ? ant->Direito : Currency();
        p.FDiasDireitoFerPeriodoPropSP = per.Direito;
        p.FDiasDireitoFerPeriodoSaldoSP = per.Liquido;
        p.FDiasDireitoFerPeriodoAteFimSemPagas = integral;
        p.FDiasDireitoFerPeriodoAteFimSemPagas_Int = int(integral.Raw() / Currency::Scale);
        p.FDiasDireitoFerPeriodoAteFim_Int = std::max(0, p.FDiasDireitoFerPeriodoAteFimSemPagas_Int - per.Dados());
        p.FPago = per.Dados() > 0;
        p.FSaldoInicial = p.FSaldoFinal = per.Liquido;
        p.FDataUltPrazo = IncMonth(TDateTime(per.Fim), 12);
        // A completed period whose days were all taken in the month closes: its balance is paid out.
        p.FCalculaAcPgto = per.Completo && per.Liquido.IsZero() && tinhaSaldo;
        FLista.Add(p);
    }
    return &FLista;
}

} // namespace folha
