/*
 * Turns the union's averages plan into dated averaging windows. Execute walks the plan rows with a
 * shared cursor, once per kind of average, and each matching row becomes a period through
 * NovoPeriodo, which also widens the overall date range and collects the pay item classes. The
 * acquisition lists, and the termination date where it is needed, must be in place before Execute;
 * CalculaMedias then runs over the periods built. Most date arithmetic works on whole calendar
 * months, with the ends cut afterwards by admission, termination and the acquisition period.
 */
#include "foundation/uCalcPeriodos.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>

namespace folha {

// Copies field by field because FData is a unique_ptr; a field added to the struct has to be added
// here too, or copies lose it. The copy constructor relies on this operator as well.
TRefFerias &TRefFerias::operator=(const TRefFerias &o) {
    // Without this test, a self-assignment would destroy the items in the reset below before they
    // could be copied.
    if (this == &o)
        return *this;
    FData.reset();
    FRefFerias = o.FRefFerias;
    FDiasFerias = o.FDiasFerias, FDiasAbono = o.FDiasAbono, FDiasFeriasDob = o.FDiasFeriasDob;
    FDiasAbonoDob = o.FDiasAbonoDob, FDiasFeriados = o.FDiasFeriados, FDiasLicencaRem = o.FDiasLicencaRem;
    FBaseINSS = o.FBaseINSS, FAliqINSS = o.FAliqINSS, FValorINSS = o.FValorINSS;
    FBaseIR = o.FBaseIR, FAliqIR = o.FAliqIR, FValorIR = o.FValorIR;
    FBaseFGTS = o.FBaseFGTS, FValorFGTS = o.FValorFGTS;
    FBaseIROut = o.FBaseIROut, FValorIROut = o.FValorIROut, FDepIR = o.FDepIR;
    if (o.FData) {
        // The new item list uses the same manager as the source, but its items are filled by
        // Assign, so the two months can change independently.
        FData.reset(new TVerbasCalc(nullptr, o.FData->GetMgr()));
        FData->Assign(*o.FData);
    }
    return *this;
}

namespace {

TDateTime PrimeiroDia(TDateTime d) { return TDateTime::EncodeDate(d.Year(), d.Month(), 1); }
TDateTime UltimoDia(TDateTime d) {
    return TDateTime::EncodeDate(d.Year(), d.Month(), DaysInMonth(d.Year(), d.Month()));
}
TDateTime PrimeiroDiaRef(int ref) { return TDateTime::EncodeDate(ref / 100, ref % 100, 1); }
//! The date n months on (back when negative), its day kept or cut to the month's last day.
TDateTime IncMes(TDateTime d, int n) {
    // Months are counted from zero so that division and remainder give year and month. For
    // 31/01/2023 plus 1: 2023*12 + 0 + 1 = 24277, which gives year 2023, remainder 1, so February,
    // and the day is cut to 28.
    int total = d.Year() * 12 + (d.Month() - 1) + n;
    int ano = total / 12, mes = total % 12 + 1;
    return TDateTime::EncodeDate(ano, mes, std::min(d.Day(), DaysInMonth(ano, mes)));
}
bool Tem(TTiposCalculoPeriodo s, TTipoCalculoPeriodo t) { return s.Contains(t); }

} // namespace

std::string TContratoMedias::Descricao() const {
    return "empresa " + std::to_string(CodEmp) + ", colaborador " + std::to_string(CodCol);
}

// --- TCalcPeriodos -------------------------------------------------------------------------------

TCalcPeriodos::TCalcPeriodos(const TContratoMedias *prDAOCol, TVerbasEmpresaMGR *prDAOVerbas,
                             TQRH_BASE_TMS_CLASSMGR *prDAOTMSC)
    : FDAOCol(prDAOCol), FDAOVerbas(prDAOVerbas), FDAOTMSC(prDAOTMSC),
      FDAOItensMS(TItensMediasSindMGR::CreateMgr(nullptr)), FDAOIndVal(TIndicesValoresMGR::CreateMgr(nullptr)) {
    FDAOItensMS->Select_Consulta("", "");
    // Most plan items have no correction index: the run asks the database only for those that do.
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCODSINTRAB, BDCODPMS, BDCODIMS from QRH_BASE_TINDICES_MEDIASSIND");
    // These keys are read once and shared with every period, which can then tell without a query
    // whether its item has an index.
    for (q->First(); !q->Eof(); q->Next())
        FItensComIndice.insert(
            {q->FN("BDCODSINTRAB").AsInteger(), q->FN("BDCODPMS").AsInteger(), q->FN("BDCODIMS").AsInteger()});
    // Otherwise the date stays null until SetDataRescisao, and GetDataRescisao raises.
    if (FDAOCol->DemitidoNoMes)
        FDataRescisao = FDAOCol->DataRescisao;
}

TCalcPeriodos::~TCalcPeriodos() = default;

// The list owns the period. The returned pointer survives later additions, since only the
// unique_ptr moves when the vector grows, but it dies with Clear. The period also points into this
// object's key set, so it must not outlive it.
TPeriodo *TCalcPeriodos::Add() {
    FItens.push_back(std::make_unique<TPeriodo>(FDAOVerbas, FDAOItensMS.get(), FDAOIndVal.get(), FDAOCol, FDAOTMSC));
    FItens.back()->FItensComIndice = &FItensComIndice;
    return FItens.back().get();
}

TPeriodo *TCalcPeriodos::GetItem(int prIndex) const {
    return prIndex < 0 || prIndex >= Count() ? nullptr : FItens[size_t(prIndex)].get();
}

// Besides the periods, this forgets the caller's lists and the termination date, even one taken
// from the contract by the constructor; they must be set again before the next Execute. The index
// keys and the record card classes stay, as they do not depend on the periods.
void TCalcPeriodos::Clear() {
    FItens.clear();
    FEstaZerado = true;
    FArrayClassif.clear();
    FListaPerAquis = FListaPerAquisResc = nullptr;
    FListaSit = nullptr;
    FMenorData = FMaiorData = FDataRescisao = TDateTime();
    FLVerbasUnicas.clear();
}

TDateTime TCalcPeriodos::GetDataRescisao() const {
    if (FDataRescisao.IsNull())
        throw Exception("Data da rescisão não informada");
    return FDataRescisao;
}

// A null date means that no window has been seen yet, so the first one is taken whatever its
// value. The same holds for SetMaiorData.
void TCalcPeriodos::SetMenorData(TDateTime prData) {
    if (FMenorData.IsNull() || prData < FMenorData)
        FMenorData = prData;
}

void TCalcPeriodos::SetMaiorData(TDateTime prData) {
    if (FMaiorData.IsNull() || prData > FMaiorData)
        FMaiorData = prData;
}

// Despite its name this can change the list. With "1.01" stored, asking for "1.01.02" answers true
// and changes nothing, while asking for "1" replaces "1.01" by "1" and also answers true. The
// search ends at the first match, so other entries that the broader prefix covers may remain.
bool TCalcPeriodos::ExisteClassificacao(const std::string &prClasse) {
    const std::string c = Trim(prClasse);
    for (auto &a : FArrayClassif) {
        if (c.size() < a.size()) {
            if (a.compare(0, c.size(), c) == 0) {
                a = c; // the broader prefix absorbs the narrower one
                return true;
            }
        } else if (a.size() < c.size()) {
            if (c.compare(0, a.size(), a) == 0)
                return true;
        } else if (a == c)
            return true;
    }
    return false;
}

// Gives the period every class of the average type, as stored, while the common list receives
// trimmed classes and only those no entry covers yet. The walk stops at the first row of another
// type, so it needs the rows of one type to be adjacent. An unknown type leaves the period without
// classes.
void TCalcPeriodos::SetClassificacao(int prCodTMS, TPeriodo &prPeriodo) {
    if (!FDAOTMSC->SearchKey("BDCODTMS", {Variant(prCodTMS)}))
        return;
    for (; !FDAOTMSC->Eof() && FDAOTMSC->GetCODTMS() == prCodTMS; FDAOTMSC->Next()) {
        const std::string classe = FDAOTMSC->GetCLASSTMS();
        prPeriodo.FListaClass.push_back(classe);
        if (!ExisteClassificacao(classe))
            FArrayClassif.push_back(Trim(classe));
    }
}

// The rows of the employee's own pay type exclude the general ones (-1): a single own row is
// enough for the general rows to be ignored. The pay type found must be handed to ItemDaVez, which
// uses it to know where the run of rows ends.
bool TCalcPeriodos::LocalizaItens(int prTipoIMS, int &prTipoCol) {
    const int plano = FDAOCol->PlanoMedSind;
    for (int tipo : {FDAOCol->TipoColaborador, -1})
        if (FDAOItensMS->SearchKey("BDCODPMS;BDTIPOIMS;BDTIPOCOLIMS",
                                   {Variant(plano), Variant(prTipoIMS), Variant(tipo)})) {
            prTipoCol = tipo;
            return true;
        }
    return false;
}

// Loop condition for the rows that LocalizaItens found. It ends at the first row that differs, so
// it depends on rows with the same plan, kind and pay type standing together.
bool TCalcPeriodos::ItemDaVez(int prTipoIMS, int prTipoCol) {
    return !FDAOItensMS->Eof() && FDAOItensMS->GetCODPMS() == FDAOCol->PlanoMedSind &&
           FDAOItensMS->GetTIPOIMS() == prTipoIMS && FDAOItensMS->GetTIPOCOLIMS() == prTipoCol;
}

// Returns either the termination date itself or the last day of the month before. Example: leaving
// on 20/05 with 6 days absent makes 14 days worked, so type 1 (15 days needed) gives 30/04, while
// type 0 gives 20/05.
TDateTime TCalcPeriodos::DataPeloMesRescisao(TDateTime prRescisao) const {
    const TDateTime fim_mes_anterior = PrimeiroDia(prRescisao) - 1;
    if (!FDAOCol->MesRescisaoMedias)
        return fim_mes_anterior;
    if (FDAOCol->TipoMesRescisaoMedias == 2)
        return prRescisao;
    // Without the callback no absences are deducted.
    const int ausentes = FDAOCol->DiasAusentesMes ? FDAOCol->DiasAusentesMes(prRescisao.Referencia()) : 0;
    const int trabalhados = prRescisao.Day() - ausentes;
    if ((FDAOCol->TipoMesRescisaoMedias == 1 && trabalhados < 15) ||
        (FDAOCol->TipoMesRescisaoMedias == 0 && trabalhados < 1))
        return fim_mes_anterior;
    return prRescisao;
}

// Acts when both ends fall in the same calendar month of different years. From 20/03/2023 to
// 10/03/2024 the end month holds 10 days and the start month 12, so the end moves to 10/02/2024.
// With an end on 15/03/2024 the start would move to 20/04/2023 instead; a tie also moves the
// start.
void TCalcPeriodos::RegraTrezeMeses(TDateTime &prInicio, TDateTime &prFim) {
    if (prInicio.Month() != prFim.Month() || prInicio.Year() == prFim.Year())
        return;
    const double dias_fim = prFim - PrimeiroDia(prFim) + 1;
    const double dias_inicio = UltimoDia(prInicio) - prInicio + 1;
    if (dias_fim >= dias_inicio)
        prInicio = IncMes(prInicio, 1);
    else
        prFim = IncMes(prFim, -1);
}

// The plan cursor must stand on the item's row, since the item code and the average type are read
// from it.
TPeriodo *TCalcPeriodos::NovoPeriodo(TTipoCalculoPeriodo prTipo, TDateTime prInicio, TDateTime prFim) {
    TPeriodo *p = Add();
    p->FCodItemSind = FDAOItensMS->GetCODIMS();
    p->FTipoCalcPeriodo = prTipo;
    p->SetDataInicio(prInicio);
    p->SetDataFinal(prFim);
    SetMenorData(prInicio);
    SetMaiorData(prFim);
    // The callers step through the plan rows with Next after this call, so the cursor is put back
    // on the row where they left it.
    const int recno = FDAOItensMS->GetRecNo();
    SetClassificacao(FDAOItensMS->GetCODTMS(), *p);
    FDAOItensMS->SetRecNo(recno);
    return p;
}

// Builds one period for each pair of acquisition period and vacation item in the plan. Every pass
// first chooses the period kind, then the window's end e, then its start s counted back from e,
// and last applies the cuts for admission and termination. The order matters, because later steps
// correct dates that earlier ones set.
void TCalcPeriodos::PeriodosFerias(bool prRescisao, TTiposCalculoPeriodo prTipos) {
    TListPerAqui *lista = prRescisao ? FListaPerAquisResc : FListaPerAquis;
    // Leaves early when there is no list or the plan has no vacation item for any pay type.
    if (!lista || !FDAOItensMS->SearchKey("BDCODPMS;BDTIPOIMS", {Variant(FDAOCol->PlanoMedSind), Variant(0)}))
        return;
    const int ref = FDAOCol->Referencia;
    const TDateTime dia1 = PrimeiroDiaRef(ref);
    const TDateTime adm = FDAOCol->DataAdmissao;
    using T = TTipoCalculoPeriodo;
    std::vector<TPeriodo *> grupo;
    for (int i = 0; i < lista->Count(); ++i) {
        const TPerAqui &pa = lista->GetPerAquis(i);
        int tipo_col = 0;
        // The inner loop runs the cursor past the items, so it has to be positioned again for each
        // acquisition period.
        if (!LocalizaItens(0, tipo_col))
            continue;
        for (; ItemDaVez(0, tipo_col); FDAOItensMS->Next()) {
            T tipo = T::tcpTodos;
            // In a termination the kind follows from the acquisition period alone and prTipos is
            // not consulted. Otherwise the provision kinds win when asked for. A tfVencidas period
            // outside a provision stays tcpTodos, so both flags below are false and its window may
            // end on the calculation month's first day.
            if (prRescisao)
                tipo = pa.FTipoFerias == TTipoFerias::tfProporcionais ? T::tcpFeriasProp_Resc
                       : pa.FTipoFerias == TTipoFerias::tfVencidas    ? T::tcpFeriasVenc_Resc
                                                                      : T::tcpFeriasDobro_Resc;
            else if (pa.FTipoFerias == TTipoFerias::tfProporcionais)
                tipo = Tem(prTipos, T::tcpProvisaoFerias) ? T::tcpProvisaoFerias : T::tcpFeriasProp;
            else if (pa.FTipoFerias == TTipoFerias::tfVencidas)
                tipo = Tem(prTipos, T::tcpProvisaoFerias_Venc) ? T::tcpProvisaoFerias_Venc : T::tcpTodos;
            else
                tipo = Tem(prTipos, T::tcpProvisaoFerias_Dobro) ? T::tcpProvisaoFerias_Dobro : T::tcpFeriasDobro;
            const bool provisao =
                tipo == T::tcpProvisaoFerias || tipo == T::tcpProvisaoFerias_Venc || tipo == T::tcpProvisaoFerias_Dobro;
            const bool ferias = tipo == T::tcpFeriasProp || tipo == T::tcpFeriasDobro;
            const int meses = FDAOItensMS->GetMESESIMS();
            const bool meses_aquisitivo = FDAOItensMS->GetMEDFERIMS() != 0;
            const bool calc_antes_do_fim = ref < pa.FPerAquiFim.Referencia();
            // True for a period such as 15/03/2023-14/03/2024, which touches March twice and so
            // spans thirteen calendar months; the steps below then drop the last one where needed.
            const bool mesmo_mes = pa.FPerAquiFim.Month() == pa.FPerAquiIni.Month();
            TDateTime s, e;
            if (meses_aquisitivo) {
                if (prRescisao) {
                    // Before the period's final month the window runs to the end of the
                    // calculation month. After that it stops at the period's end, or for
                    // 14/03/2024 in the example above at 29/02/2024.
                    if (calc_antes_do_fim)
                        e = UltimoDia(dia1);
                    else
                        e = mesmo_mes ? PrimeiroDia(pa.FPerAquiFim) - 1 : pa.FPerAquiFim;
                } else {
                    const TDateTime n = IncMes(pa.FPerAquiIni, 12) - 1;
                    // The period counts as still running when its end month is not before the
                    // calculation month, or when it was cut short of its twelve months and the
                    // calculation month comes before the month in which they would have ended.
                    if (!(pa.FPerAquiFim.Referencia() < ref) || (!(n < pa.FPerAquiFim) && ref < n.Referencia())) {
                        e = dia1;
                        // One day less takes the calculation month out of the window.
                        if (ferias || (provisao && !calc_antes_do_fim))
                            e = dia1 - 1;
                    } else {
                        // The period is over, so the calculation month no longer matters. An end
                        // on 14/03/2024 goes back to 14/02/2024 when March appears twice, and then
                        // on to 29/02/2024.
                        e = pa.FPerAquiFim;
                        if (mesmo_mes && (ferias || (provisao && !calc_antes_do_fim)))
                            e = IncMes(e, -1);
                        e = UltimoDia(e);
                    }
                }
                // The end month is itself one of the months, hence meses - 1. With e on 29/02/2024
                // and 12 months, s becomes 29/03/2023 and then 01/03/2023.
                s = std::max(IncMes(e, -(meses - 1)), pa.FPerAquiIni);
                s = PrimeiroDia(s);
            } else {
                if (prRescisao && !FDataRescisao.IsNull())
                    e = DataPeloMesRescisao(FDataRescisao);
                else {
                    // Months are counted back from the start of the enjoyment, or from the
                    // calculation month when none is scheduled. The month itself is left out,
                    // except in a provision.
                    const TDateTime m = pa.FDataIniGozo.IsNull() ? dia1 : PrimeiroDia(pa.FDataIniGozo);
                    e = (!prRescisao && provisao) ? UltimoDia(m) : m - 1;
                }
                // Going through the month's last day always lands on a first day: e on 20/05/2024
                // with 6 months gives 20/11/2023, then 30/11/2023, then 01/12/2023.
                s = UltimoDia(IncMes(e, -meses)) + 1;
            }
            if (adm > s)
                s = adm;
            if (meses_aquisitivo && s < pa.FPerAquiIni)
                s = PrimeiroDia(pa.FPerAquiIni);
            // The end chosen above can lie on or after the termination date, for example when it
            // is the last day of the calculation month. The window is then closed again from the
            // termination date.
            if (prRescisao && tipo == T::tcpFeriasProp_Resc && !FDataRescisao.IsNull() && !(FDataRescisao > e)) {
                e = FDataRescisao;
                if (FDAOCol->MesRescisaoMedias) {
                    e = DataPeloMesRescisao(e);
                } else {
                    e = PrimeiroDia(FDataRescisao) - 1;
                    // The end has just lost the termination month, so the start goes back a month
                    // too and the number of months is kept: 01/12-31/05 becomes 01/11-30/04. The
                    // limits of acquisition period and admission must then be applied again.
                    s = IncMes(s, -1);
                    if (meses_aquisitivo && s < pa.FPerAquiIni)
                        s = pa.FPerAquiIni;
                    if (adm > s)
                        s = adm;
                    s = PrimeiroDia(s);
                }
            }
            RegraTrezeMeses(s, e);
            // Someone admitted after the window's end gets a window that closes on the admission
            // date instead of before it.
            if (!prRescisao && adm > e)
                e = adm;
            TPeriodo *p = NovoPeriodo(tipo, s, e);
            p->FDataIniPerAquis = pa.FPerAquiIni;
            p->FDataFimPerAquis = pa.FPerAquiFim;
            p->FCodigoFerias = pa.FCodFerias;
            grupo.push_back(p);
        }
    }
    // The periods of all acquisition periods form one group here, so a single one with situation
    // pay items marks them all.
    MarcaGrupo(grupo);
}

// Builds the windows of plan kind 1. When prTipos holds several kinds, only one is used per item:
// termination first, then complement, then provision, and the plain kind last.
void TCalcPeriodos::Periodos13Salario(TTiposCalculoPeriodo prTipos) {
    using T = TTipoCalculoPeriodo;
    int tipo_col = 0;
    if (!LocalizaItens(1, tipo_col))
        return;
    if (!(Tem(prTipos, T::tcpTodos) || Tem(prTipos, T::tcpDecimoTerc) || Tem(prTipos, T::tcpCompDecimoTerc) ||
          Tem(prTipos, T::tcpDecimoTerc_Resc) || Tem(prTipos, T::tcpProvisao13)))
        return;
    const int ref = FDAOCol->Referencia;
    const TDateTime dia1 = PrimeiroDiaRef(ref);
    const TDateTime adm = FDAOCol->DataAdmissao;
    std::vector<TPeriodo *> grupo;
    for (; ItemDaVez(1, tipo_col); FDAOItensMS->Next()) {
        T tipo = T::tcpDecimoTerc;
        TDateTime s, e;
        // In these three cases s starts inside the last month that counts, so one month less is
        // subtracted. In the plain case s starts at the calculation month, which normally lies
        // just after the window. For 202406 and 5 months, the provision gives 01/02-30/06 and the
        // plain kind 01/01-31/05.
        const bool um_mes_a_menos =
            Tem(prTipos, T::tcpDecimoTerc_Resc) || Tem(prTipos, T::tcpCompDecimoTerc) || Tem(prTipos, T::tcpProvisao13);
        if (Tem(prTipos, T::tcpDecimoTerc_Resc)) {
            tipo = T::tcpDecimoTerc_Resc;
            // Raises when no termination date is set.
            e = DataPeloMesRescisao(GetDataRescisao());
            s = UltimoDia(e);
        } else if (Tem(prTipos, T::tcpCompDecimoTerc)) {
            // The complement takes December of the calculation year as its last month, whatever
            // the calculation month, and keeps the plain period kind.
            e = s = TDateTime::EncodeDate(ref / 100, 12, 31);
        } else if (Tem(prTipos, T::tcpProvisao13)) {
            tipo = T::tcpProvisao13;
            e = s = UltimoDia(dia1);
        } else {
            // Including the calculation month moves only the end; the start is still counted from
            // the month's first day.
            e = FDAOItensMS->GetCONSIDERARMESCALC() == "Sim" ? UltimoDia(dia1) : dia1 - 1;
            s = dia1;
        }
        const int meses = FDAOItensMS->GetMESESIMS();
        s = PrimeiroDia(IncMes(s, -(um_mes_a_menos ? meses - 1 : meses)));
        // Without the acquisition flag the window may not reach into the previous year: 01/03/2023
        // for a calculation in 2024 becomes 01/01/2024.
        if (FDAOItensMS->GetMEDFERIMS() == 0)
            s = std::max(s, TDateTime::EncodeDate(ref / 100, 1, 1));
        if (adm > s)
            s = adm;
        // For this pay type, admission in the calculation month closes the window in the month
        // where it starts. In the plain kind, an admission on 10/06 would otherwise meet an end on
        // 31/05.
        if (FDAOCol->TipoColaborador == 4 && adm.Referencia() == ref)
            e = UltimoDia(s);
        grupo.push_back(NovoPeriodo(tipo, s, e));
    }
    MarcaGrupo(grupo);
}

// Needs a termination date as soon as the plan has items of kind 3, even when only tcpTodos was
// asked for; without one, GetDataRescisao raises.
void TCalcPeriodos::PeriodosAvisoPrevio(TTiposCalculoPeriodo prTipos) {
    using T = TTipoCalculoPeriodo;
    int tipo_col = 0;
    if (!(Tem(prTipos, T::tcpTodos) || Tem(prTipos, T::tcpAvisoPrevio)) || !LocalizaItens(3, tipo_col))
        return;
    std::vector<TPeriodo *> grupo;
    for (; ItemDaVez(3, tipo_col); FDAOItensMS->Next()) {
        TDateTime e = DataPeloMesRescisao(GetDataRescisao());
        // Counts whole months including that of e: an end on 20/05/2024 with 12 months gives
        // 31/05/2024, then 30/06/2023, then 01/06/2023.
        TDateTime s = PrimeiroDia(IncMes(UltimoDia(e), -(FDAOItensMS->GetMESESIMS() - 1)));
        if (FDAOCol->DataAdmissao > s)
            s = FDAOCol->DataAdmissao;
        RegraTrezeMeses(s, e);
        grupo.push_back(NovoPeriodo(T::tcpAvisoPrevio, s, e));
    }
    MarcaGrupo(grupo);
}

// A flag marks the list as read, rather than its being non-empty, so a database without such
// classes is not queried again for each period.
const std::vector<std::string> &TCalcPeriodos::ClassesFicha() {
    if (!FClassesFichaLidas) {
        FClassesFichaLidas = true;
        FClassesFicha.clear();
        TSQLMGR::Emprestimo q;
        q->CommandText("select * from (  select BDCODVER, BDCLAVER, 0 BDTIPOFICHA from QRH_BASE_TCONF_FICHA_HE  union  "
                       "select BDCODVER, BDCLAVER, 1 from QRH_BASE_TCONF_FICHA_RV  union  select BDCODVER, BDCLAVER, 2 "
                       "from QRH_BASE_TCONF_FICHA_HN) a where a.bdclaver like '8%'");
        for (q->First(); !q->Eof(); q->Next())
            FClassesFicha.push_back(Trim(q->FN("BDCLAVER").AsString()));
    }
    return FClassesFicha;
}

// The test covers the whole group before anything is marked, so the order of the periods does not
// matter. An empty group marks nothing.
void TCalcPeriodos::MarcaGrupo(const std::vector<TPeriodo *> &prGrupo) {
    const bool situacao = std::any_of(prGrupo.begin(), prGrupo.end(),
                                      [this](TPeriodo *p) { return p->TemVerbasDeSituacaoParaMedias(ClassesFicha()); });
    if (situacao)
        for (TPeriodo *p : prGrupo)
            p->FIgnoraDiasSit = true;
}

void TCalcPeriodos::PeriodosSituacao() {
    // A list set by the caller replaces the contract's situations entirely, even when it is empty.
    const std::vector<TSituacaoMedias> &situacoes = FListaSit ? *FListaSit : FDAOCol->Situacoes;
    const int plano = FDAOCol->PlanoMedSind;
    const TDateTime dia1 = PrimeiroDiaRef(FDAOCol->Referencia);
    for (const TSituacaoMedias &sit : situacoes) {
        // A row for the pay type and the situation wins, then the pay type and any situation, then
        // any pay type and the situation, then any pay type and any situation.
        int tipo_col = 0, cod_sit = 0;
        bool achou = false;
        for (auto [tc, cs] : {std::pair{FDAOCol->TipoColaborador, sit.CodSit},
                              {FDAOCol->TipoColaborador, 0},
                              {-1, sit.CodSit},
                              {-1, 0}})
            if (FDAOItensMS->SearchKey("BDCODPMS;BDTIPOIMS;BDTIPOCOLIMS;BDCODSIT",
                                       {Variant(plano), Variant(2), Variant(tc), Variant(cs)})) {
                tipo_col = tc, cod_sit = cs, achou = true;
                break;
            }
        if (!achou)
            continue;
        std::vector<TPeriodo *> grupo;
        bool tem_verbas_situacao = false;
        // Windows are counted from the month in which the situation began: a start on 18/04/2024
        // with 6 months gives 01/10/2023-31/03/2024.
        const TDateTime inicio_sit = PrimeiroDia(sit.DataIni);
        for (; ItemDaVez(2, tipo_col) && FDAOItensMS->GetCODSIT() == cod_sit; FDAOItensMS->Next()) {
            const int meses = FDAOItensMS->GetMESESIMS();
            const bool grupo_do_item = !FDAOItensMS->FN("BDGRUPOSIT").IsNull();
            // The group on the plan item, when filled in, takes precedence over that of the
            // situation.
            const TGruPSit grupo_sit = grupo_do_item ? TGruPSit(FDAOItensMS->GetGRUPOSIT()) : sit.Grupo;
            TDateTime s = IncMes(inicio_sit, -meses);
            if (FDAOCol->DataAdmissao > s)
                s = FDAOCol->DataAdmissao;
            TPeriodo *p = NovoPeriodo(TTipoCalculoPeriodo::tcpSituacao, s, inicio_sit - 1);
            p->FCodSit = sit.CodSit;
            p->FDescSit = sit.DescSit;
            p->FQtdMeses = meses;
            p->FGrupoSituacao = grupo_sit;
            grupo.push_back(p);
            tem_verbas_situacao = tem_verbas_situacao || p->TemVerbasDeSituacaoParaMedias(ClassesFicha());
        }
        // Situation pay items are paid from the calculation month on: their averages are taken over
        // the months before it, whatever the days in situation.
        if (tem_verbas_situacao)
            for (TPeriodo *p : grupo) {
                // For 202407 and 6 months the window becomes 01/01/2024-30/06/2024. This waits
                // until the item loop has ended because one matching item moves the whole group.
                p->SetDataFinal(dia1 - 1);
                p->SetDataInicio(IncMes(dia1, -p->FQtdMeses));
                p->FIgnoraDiasSit = true;
                // The setters of the period do not touch the overall range, so it is widened here.
                // The former window stays counted in it, as the range never shrinks.
                SetMenorData(p->GetDataInicio());
                SetMaiorData(p->GetDataFinal());
            }
    }
}

// Runs only while no periods exist, so a second call does not duplicate them. With tcpTodos both
// vacation passes run, and each returns at once when its own list is not set. The last two
// builders check prTipos themselves.
void TCalcPeriodos::Execute(TTiposCalculoPeriodo prTipos) {
    if (!FEstaZerado)
        return;
    using T = TTipoCalculoPeriodo;
    if (FDAOCol->PlanoMedSind != 0) {
        if (Tem(prTipos, T::tcpTodos) || Tem(prTipos, T::tcpSituacao))
            PeriodosSituacao();
        if (Tem(prTipos, T::tcpTodos) || Tem(prTipos, T::tcpFeriasProp_Resc) || Tem(prTipos, T::tcpFeriasVenc_Resc) ||
            Tem(prTipos, T::tcpFeriasDobro_Resc))
            PeriodosFerias(true, prTipos);
        if (Tem(prTipos, T::tcpTodos) || Tem(prTipos, T::tcpFeriasProp) || Tem(prTipos, T::tcpFeriasDobro) ||
            Tem(prTipos, T::tcpProvisaoFerias) || Tem(prTipos, T::tcpProvisaoFerias_Venc) ||
            Tem(prTipos, T::tcpProvisaoFerias_Dobro))
            PeriodosFerias(false, prTipos);
        Periodos13Salario(prTipos);
        PeriodosAvisoPrevio(prTipos);
    }
    // If nothing was built the object still counts as empty, and Execute may be called again
    // without Clear.
    FEstaZerado = FItens.empty();
    MontaVerbasUnicas();
}

// Indexes the classes of exactly 13 characters by the plan items that name them, the form
// PertenceAClassificacao takes as its first argument. Shorter classes act as prefixes and stay
// out. Several periods of one item leave a single entry.
void TCalcPeriodos::MontaVerbasUnicas() {
    for (const auto &p : FItens)
        for (const auto &classe : p->FListaClass)
            if (classe.size() == 13)
                FLVerbasUnicas[classe].insert(p->FCodItemSind);
}

// The salary sources are handed over only now, so they may be set after Execute but must be set
// before this call.
void TCalcPeriodos::CalculaMedias() {
    for (const auto &p : FItens) {
        p->FDAOSalFolhas = FDAOSalFolhas;
        p->FDAOSalHistCol = FDAOSalHistCol;
        p->CalculaMedias();
    }
}

} // namespace folha
