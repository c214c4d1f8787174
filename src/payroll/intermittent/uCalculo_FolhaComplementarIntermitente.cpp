/*
 * Calculates the month of an intermittent employee again and keeps as the complementary payroll
 * what earlier payrolls did not pay. Select_Sp_ColCon loads the earlier item rows, BeforeCalcula
 * resets the state of the convocation, AfterCalculaVerba takes the paid amounts off each item, and
 * BeforeCalculaArredondamento does so for the items left over. The steps around the estouro then
 * total the earlier payrolls. PostCalculo fills the write sets and CommitCalculo hands them over
 * as one batch. FListaVerbasOk and FListaVerbasFora tell these steps which items are already
 * reduced, and FSemDiferenca turns the deductions off.
 */
#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uIntCalc.h"
#include "foundation/uFichaIRRFMGR.h"
#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDB.h"
#include "payroll/intermittent/uRateioFolhaTomadorCompInterm.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uDepPensaoMGR.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <cstdio>

namespace folha {

namespace {

// Month first: 5 March 2024 gives "03/05/2024". SelectDaoBasesIrMes passes the payment date in
// this form, so swapping the order would turn it into 3 May.
std::string MesDiaAno(TDateTime d) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", d.Month(), d.Day(), d.Year());
    return t;
}

// Used where an earlier payment may exceed the new figure: 100.00 calculated less 130.00 paid
// gives 0.00, not a charge of 30.00.
Currency NaoNegativo(Currency c) { return c < Currency() ? Currency() : c; }

//! An item the projection month pays: an indemnity or a system item.
bool PagaNaProjecaoIntermitente(const TVerbaCalc &v) { return v.IsVerbaIndenizada() || v.ClaVer("9"); }

} // namespace

TCalculo_FolhaComplementarIntermitente::TCalculo_FolhaComplementarIntermitente(TComponent *AOwner)
    : TCalculo_Intermitente(AOwner) {}
TCalculo_FolhaComplementarIntermitente::~TCalculo_FolhaComplementarIntermitente() = default;

// Ownership passes to this object, so the caller must not free the rows. Handed over before
// Select_Sp_ColCon they are kept, because that method loads a reader only where the pointer is
// empty.
void TCalculo_FolhaComplementarIntermitente::SetDAOVerbasFN(TQRHF_EMP_TVERBAINTMGR *prDAO) { FDAOVerbaFN.reset(prDAO); }
void TCalculo_FolhaComplementarIntermitente::SetDAOVerbaFNFC_Anteriores(TQRHF_EMP_TVERBAINTMGR *prDAO) {
    FDAOVerbaFNFC_Anteriores.reset(prDAO);
}

// Zero in FPensaoEmp marks a list that came from the host: it serves whichever employee is
// current, and neither Select_Sp_ColCon nor PensaoJaPagaAoBeneficiario replaces it. A null pointer
// makes the list be read when it is first needed.
void TCalculo_FolhaComplementarIntermitente::SetDaoPensaJaPaga(TQRHF_EMP_TFCINTPENSAO_DEPMGR *prDAO) {
    FDaoPensaJaPaga.reset(prDAO);
    FPensaoEmp = FPensaoCol = 0;
}

// Reading and writing use separate objects, so a query on one does not disturb the rows gathered
// in the other. PostCalculo uses the write object without testing it, so this must have run
// before.
void TCalculo_FolhaComplementarIntermitente::AfterCreate(TComponent *prOwner) {
    TCalculo_Intermitente::AfterCreate(prOwner);
    FDAOFolhaComplementar.reset(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    FDAOFolhaComplementarGravacao.reset(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgrGravacao(nullptr));
    FDAOFolhaComplementarGravacao->PrepareGravacao();
}

TTiposCalculoRH TCalculo_FolhaComplementarIntermitente::GetTiposCalculos_Espelhos() {
    return TTiposCalculoRH{TTipoCalculoRH::tcalcFolhaNormal, TTipoCalculoRH::tcalcFolhaComplementar,
                           TTipoCalculoRH::tcalcRescisao};
}

// The same key selects the earlier payrolls and is stored as BDREFCOMP in the write-off row, so
// FRefFolhaComp and the payment date must not change between the selection and PostCalculo.
int TCalculo_FolhaComplementarIntermitente::ChavePagamento() const {
    return FRefFolhaComp ? FRefFolhaComp : AnoMesDia(FDataPagFolhaComp);
}

// --- selection ----------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarIntermitente::Select_Sp_ColCon(const std::string &prCondEmpresa,
                                                              const std::string &prCondColaborador,
                                                              const TParCalculo &prFiltro, TDateTime prDataIni,
                                                              TDateTime prDataFim) {
    // With a normal payroll month set, the caller's dates give way to the first and last day of
    // that month, so the selection and the earlier payrolls speak of the same month.
    if (FRefFolhaNormal) {
        prDataIni = PrimeiroDiaMes(FRefFolhaNormal);
        prDataFim = UltimoDiaMes(FRefFolhaNormal);
    }
    TCalculo_Intermitente::Select_Sp_ColCon(prCondEmpresa, prCondColaborador, prFiltro, prDataIni, prDataFim);
    // The alimony paid is read again for this run's payment date.
    if (FPensaoEmp)
        FDaoPensaJaPaga.reset();
    // The month's earlier payrolls of the selection, unless the host handed them over.
    if (FDataPagFolhaComp.IsNull())
        return;
    // Reached only with a payment date. Without one no earlier rows are loaded here, and the sums
    // over an empty reader come out as zero.
    const int ini = AnoMesDia(FDataPagFolhaCompIni);
    // The two readers get the same query but are walked by different methods, and either may have
    // come from the host. Taking their addresses lets reset act on the members themselves; a
    // pointer already set is left as it is.
    for (auto *dao : {&FDAOVerbaFN, &FDAOVerbaFNFC_Anteriores})
        if (!*dao) {
            dao->reset(TQRHF_EMP_TVERBAINTMGR::CreateMgr(nullptr, false));
            (*dao)->Select_Calc_Folha_Norma_Comp(prCondEmpresa, prCondColaborador, GetRefFolhaNormal(),
                                                 ChavePagamento(), 0, 0, ini, true, false);
            // Kept by employee (the rows of each in the order read): an employee's rows are found by a
            // search, not by walking the page's for every item calculated.
            (*dao)->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        }
}

// Returns text that starts with " and " and refers to the outer query's alias C, so it can only be
// added to a where clause over that alias.
std::string TCalculo_FolhaComplementarIntermitente::CondicaoConvocacoes(std::vector<Variant> &prParams) {
    // Only an employee with an intermittent payroll of the month (plain or per service taker) has one to
    // complement.
    prParams.emplace_back(GetRefFolhaNormal());
    // The month goes in twice because the text has two positional markers, first for BDREFFN and
    // then for BDREFTOMADOR. A marker added to the text needs its value at the same position here.
    prParams.emplace_back(GetRefFolhaNormal());
    return " and ((exists (select FNINT.BDCODEMP, FNINT.BDCODCOL from QRHF_EMP_TFOLHAINT FNINT where FNINT.BDREFFN "
           "= ? and FNINT.BDCODEMP = C.BDCODEMP and FNINT.BDCODCOL = C.BDCODCOL)) or (exists (select "
           "FNTOMINT.BDCODEMP, FNTOMINT.BDCODCOL from QRHF_EMP_TFOLHATOMINT FNTOMINT where FNTOMINT.BDREFTOMADOR = ? "
           "and FNTOMINT.BDCODEMP = C.BDCODEMP and FNTOMINT.BDCODCOL = C.BDCODCOL)))";
}

// Both conditions are ignored: the bases are read for the current employee and convocation, which
// is why an empty or finished selection reads nothing.
void TCalculo_FolhaComplementarIntermitente::SelectDaoBasesIrMes(const std::string &, const std::string &) {
    if (!FDAOBasesIRMes || IsEmpty() || Eof())
        return;
    FDAOBasesIRMes->Select_Calculo_ComplementarInt(GetCODEMP(), GetCODCOL(), GetRefIRRF(), Convocacao().Codigo,
                                                   MesDiaAno(FDataPagFolhaComp), -1);
}

// --- the earlier payrolls ---------------------------------------------------------------------------------------

TArrayCurrency TCalculo_FolhaComplementarIntermitente::SomaVerba(TQRHF_EMP_TVERBAINTMGR *d, int prCodVer,
                                                                 bool prSoConvocacao) {
    // Positions: 0 the auxiliary reference, 1 the reference, 2 the value, 3 BDVALVINT; 4 stays
    // zero. The early return also gives five zeros, so callers can subtract without testing.
    TArrayCurrency e(5, Currency());
    if (FSemDiferenca || !d || IsEmpty() || Eof())
        return e;
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetRefFolhaNormal(), conv = Convocacao().Codigo;
    // The references of a convocation stored per taker (20h30 + 19h30) add up as hours: 40h00, not 39.60.
    const bool horas = ReferenciaEmHoras(prCodVer);
    ParaCadaLinhaDoColaborador(d, emp, col, [&](TDAOFactory &) {
        if (d->FN("BDREFFN").AsInteger() != ref || d->FN("BDCODVER").AsInteger() != prCodVer)
            return;
        const int c = d->FN("BDCODCONTTI").AsInteger();
        // For convocation 7, with rows of 5, 6, 7 and 8: prSoConvocacao takes 7 alone, otherwise
        // 5, 6 and 7 count and 8 is left out. The code of the convocation thus serves as its order
        // in the month.
        if (prSoConvocacao ? c != conv : c > conv)
            return;
        e[0] += d->FN("BDREFAUXV").AsCurrency();
        e[1] = horas ? ValorToHoras(HorasToValor(e[1]) + HorasToValor(d->FN("BDREFV").AsCurrency()))
                     : e[1] + d->FN("BDREFV").AsCurrency();
        e[2] += d->FN("BDVALV").AsCurrency();
        e[3] += d->FN("BDVALVINT").AsCurrency();
    });
    return e;
}

// Needs both the item's reference type and the company's setting; an item missing from the list
// counts as decimal. The sum of the paid references and the subtraction in AfterCalculaVerba both
// ask here, so they treat an item alike.
bool TCalculo_FolhaComplementarIntermitente::ReferenciaEmHoras(int prCodVer) {
    const TVerbaCalc *v = FVerbas ? FVerbas->GetVerba(prCodVer) : nullptr;
    return v && v->GetTipoRefVer() == TVerbaTipoRef::vtfHora && RefHorasEmpresa();
}

// Prefers the rows BeforeCalcula read for this employee and convocation, and falls back to those
// of the selection. Convocations with a lower code count too, unlike in GetValorVerbaFN_Contrato.
TArrayCurrency TCalculo_FolhaComplementarIntermitente::GetValorVerbaFN(int prCodVer) {
    return SomaVerba(FDAOVerbaSalFam ? FDAOVerbaSalFam.get() : FDAOVerbaFN.get(), prCodVer, false);
}

TArrayCurrency TCalculo_FolhaComplementarIntermitente::GetValorVerbaFN_Contrato(int prCodVer) {
    return SomaVerba(FDAOVerbaFN.get(), prCodVer, true);
}

// Calls prSoma on the first row of each payroll. Totals of a payroll must be read through here and
// not row by row: a base of 1,000.00 on a payroll of 12 items would otherwise add up to 12,000.00.
template <class F>
void TCalculo_FolhaComplementarIntermitente::PorFolhaAnterior(TQRHF_EMP_TVERBAINTMGR *d, bool prSoConvocacao,
                                                              F prSoma) {
    if (FSemDiferenca || !d || IsEmpty() || Eof())
        return;
    const int emp = GetCODEMP(), col = GetCODCOL(), ref = GetRefFolhaNormal(), conv = Convocacao().Codigo;
    // Each row repeats its payroll's totals: a payroll counts once, by order, payment, month and convocation.
    std::set<std::string> vistas;
    ParaCadaLinhaDoColaborador(d, emp, col, [&](TDAOFactory &) {
        if (d->FN("BDREFFN").AsInteger() != ref)
            return;
        const int c = d->FN("BDCODCONTTI").AsInteger();
        if (prSoConvocacao && c != conv)
            return;
        // The dots keep neighbouring numbers apart: without them order 1 with payment 23 and order
        // 12 with payment 3 would give the same key, and one of the payrolls would be lost from
        // the totals.
        const std::string chave = d->FN("BDORDEM").AsString() + "." + d->FN("BDREFFC").AsString() + "." +
                                  d->FN("BDREFFN").AsString() + "." + std::to_string(c);
        if (vistas.insert(chave).second)
            prSoma(*d);
    });
}

namespace {
// The position is the contract: SomaBasesInssMesAnt and InssMesAnt fill arrays of ten in this
// order, and the former corrects the bases at 0, 2 and 8 by number. Moving a name here means
// moving those too.
const char *const ColunasInss[10] = {"BDBINSS",  "BDINSS",      "BDBINSS13",  "BDINSS13",     "BDBINSSAP",
                                     "BDINSSAP", "BDBINSS13AP", "BDINSS13AP", "BDBINSSFEFOL", "BDINSSFEFOL"};
} // namespace

// Sums the payrolls of all convocations of the month, then corrects the bases for the items in
// FListaVerbasFora. The array has ten positions on every way out, zeros when there is nothing to
// read.
void TCalculo_FolhaComplementarIntermitente::SomaBasesInssMesAnt(TArrayCurrency &prArray) {
    prArray.assign(10, Currency());
    PorFolhaAnterior(FDAOVerbaFNFC_Anteriores.get(), false, [&](TQRHF_EMP_TVERBAINTMGR &d) {
        for (size_t i = 0; i < 10; ++i)
            prArray[i] += d.FN(ColunasInss[i]).AsCurrency();
    });
    // The items calculated out of turn still hold the month's whole figure: what the earlier payrolls paid
    // for them leaves the earlier bases.
    TQRHF_EMP_TVERBAINTMGR *d = FDAOVerbaFNFC_Anteriores.get();
    if (FSemDiferenca || !d || !FVerbas || FListaVerbasFora.empty() || IsEmpty() || Eof())
        return;
    const int ref = GetRefFolhaNormal();
    // This walk goes row by row on purpose: BDVALV belongs to the item, while the bases above
    // belong to the whole payroll.
    ParaCadaLinhaDoColaborador(d, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        const int codigo = d->FN("BDCODVER").AsInteger();
        if (d->FN("BDREFFN").AsInteger() != ref || !FListaVerbasFora.count(codigo))
            return;
        const TVerbaCalc *v = FVerbas->GetVerba(codigo);
        // An item whose value DeduzVerba does not let be reduced keeps its earlier payment in the
        // base as well.
        if (!v || !DeduzVerba(*v)[2])
            return;
        const Currency valor = d->FN("BDVALV").AsCurrency();
        const int inc = v->GetINSSVer();
        // Incidence 1 corrects BDBINSS, 3 BDBINSS13 and 2 BDBINSSFEFOL; an item with another
        // incidence never entered these bases and is passed over.
        Currency *base = inc == 1 ? &prArray[0] : inc == 3 ? &prArray[2] : inc == 2 ? &prArray[8] : nullptr;
        // The sign follows the item's type: from a base of 1,000.00, a type 0 item paid at 200.00
        // leaves 800.00, and a type 1 item of 50.00 then brings it to 850.00.
        if (base && v->GetTipoCodVer() == 0)
            *base -= valor;
        else if (base && v->GetTipoCodVer() == 1)
            *base += valor;
    });
}

// An order of -1 asks for the whole month over all convocations; any other value gives the current
// convocation alone, and the number itself is not looked at further.
void TCalculo_FolhaComplementarIntermitente::InssMesAnt(TArrayCurrency &prArray, int prOrdem) {
    if (prOrdem == -1) {
        SomaBasesInssMesAnt(prArray);
        return;
    }
    prArray.assign(10, Currency());
    TQRHF_EMP_TVERBAINTMGR *d = FDAOVerbaFN.get();
    if (!d)
        return;
    // Only what was paid no later than the current convocation's payment.
    const TDateTime pagamento = FDataPgtoContrato;
    // A payroll paid on the very day of the convocation's payment still counts. With no payment
    // date set, the date excludes nothing.
    PorFolhaAnterior(d, true, [&](TQRHF_EMP_TVERBAINTMGR &r) {
        if (!pagamento.IsNull() && r.FN("BDDATAPAGTI").AsDateTime() > pagamento)
            return;
        for (size_t i = 0; i < 10; ++i)
            prArray[i] += r.FN(ColunasInss[i]).AsCurrency();
    });
}

// Returns two figures, the family allowance base and the amount paid, from the payrolls of the
// current convocation only; both are zero when there are none.
void TCalculo_FolhaComplementarIntermitente::SFMesAnt(TArrayCurrency &prArray) {
    prArray.assign(2, Currency());
    PorFolhaAnterior(FDAOVerbaFN.get(), true, [&](TQRHF_EMP_TVERBAINTMGR &d) {
        prArray[0] += d.FN("BDBSALFAM").AsCurrency();
        prArray[1] += d.FN("BDSALFAM").AsCurrency();
    });
}

// Beyond the inherited answer, an item is frozen when a stored row of this convocation carries one
// of the three ignore flags. One flagged row is enough, even if others of the item are not.
bool TCalculo_FolhaComplementarIntermitente::VerbaEstaCongelada(int prVerba) {
    if (TCalculo_Intermitente::VerbaEstaCongelada(prVerba))
        return true;
    TQRHF_EMP_TVERBAINTMGR *d = FDAOVerbaFN.get();
    if (!d || IsEmpty() || Eof())
        return false;
    const int conv = Convocacao().Codigo;
    bool congelada = false;
    ParaCadaLinhaDoColaborador(d, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        if (d->FN("BDCODCONTTI").AsInteger() == conv && d->FN("BDCODVER").AsInteger() == prVerba)
            for (const char *coluna : {"BDIGNVALV", "BDIGNREFV", "BDIGNREFAV"})
                congelada = congelada || tabela::TextoParaBool(d->FN(coluna).AsString());
    });
    return congelada;
}

// --- the items paid as differences -------------------------------------------------------------------------------

void TCalculo_FolhaComplementarIntermitente::BeforeCalcula(bool &prContinuaCalculo) {
    // The convocation's stored intermittent payroll is what this payroll complements: it never stops it.
    const bool recalcula = FRecalcula;
    // FRecalcula is forced on just for the inherited step and put back right after, so the
    // caller's choice still holds for the rest of the run.
    FRecalcula = true;
    TCalculo_Intermitente::BeforeCalcula(prContinuaCalculo);
    FRecalcula = recalcula;
    // Both lists belong to one convocation. If they were kept, an item reduced for the previous
    // convocation would be taken as already reduced in this one and pay its full value again.
    FListaVerbasOk.clear();
    ClearVerbasAntes();
    if (!prContinuaCalculo || FDataPagFolhaComp.IsNull())
        return;
    // The object is made once and its query is run again for each convocation, so GetValorVerbaFN
    // reads rows of the current employee.
    if (!FDAOVerbaSalFam)
        FDAOVerbaSalFam.reset(TQRHF_EMP_TVERBAINTMGR::CreateMgr(nullptr, false));
    FDAOVerbaSalFam->Select_Calc_Folha_Norma_Comp(
        "BDCODEMP = " + std::to_string(GetCODEMP()), "BDCODCOL = " + std::to_string(GetCODCOL()), GetRefFolhaNormal(),
        ChavePagamento(), 0, Convocacao().Codigo, AnoMesDia(FDataPagFolhaCompIni), true, false);
}

void TCalculo_FolhaComplementarIntermitente::ClearVerbasAntes() { FListaVerbasFora.clear(); }

void TCalculo_FolhaComplementarIntermitente::AfterCalculaVerba(TVerbaCalc *&prVerba) {
    TCalculo_Intermitente::AfterCalculaVerba(prVerba);
    // Averages evaluate items for their own purpose; reducing them there would lower the average
    // and mark the item as done before its real calculation.
    if (!prVerba || FEstaCalculandoMedias)
        return;
    TVerbaCalc &v = *prVerba;
    // Calculated for another item's formula: the step before rounding takes off what was paid, so the
    // formula sees the month's whole figure.
    if (const TIntCalc *ic = GetIntCalc(); ic && !ic->VerbaEstaSendoCalculada(v.wVerba)) {
        FListaVerbasFora.insert(v.wVerba);
        return;
    }
    // An alimony item is evaluated once per beneficiary: each share pays what its beneficiary was not paid.
    Currency pagoAoBeneficiario;
    const bool porBeneficiario = !FSemDiferenca && PensaoJaPagaAoBeneficiario(v, pagoAoBeneficiario);
    // The insertion runs even when differences are off, and its result shows whether the item was
    // seen before. A second evaluation stops here so that the paid amount is not taken off twice;
    // alimony goes on because each pass is another beneficiary.
    if ((!FListaVerbasOk.insert(v.wVerba).second && !porBeneficiario) || FSemDiferenca)
        return;
    if (!DemitidoNoMes() && GetProjecaoAvisoNoMes())
        ReduzProjecaoAviso(v);
    // INSS and IR are computed on the month's total less what was withheld, not item by item.
    if (v.ClaVerNivelEm(4, {"9.010.1.0", "9.010.0.0", "9.010.1.7", "9.010.0.7", "9.010.1.A", "9.010.0.6"}))
        return;
    TArrayCurrency e = GetValorVerbaFN_Contrato(v.wVerba);
    // The beneficiary's own payment replaces that of the whole item. With 300.00 paid to one and
    // 200.00 to another, the first share is reduced by 300.00 and not by 500.00.
    if (porBeneficiario)
        e[2] = e[3] = pagoAoBeneficiario;
    // DeduzVerba answers separately for the auxiliary reference, the reference and the value, so
    // an item may keep its reference and still have its value reduced. A field whose wIgForm flag
    // is set keeps its figure whatever the answer.
    const auto deduz = DeduzVerba(v);
    if (deduz[0] && !v.wIgFormRefAux)
        v.wRefAux = NaoNegativo(v.wRefAux - e[0]);
    // In hours, 20.30 less 19.45 is worked out as 20.50 less 19.75, which is 0.75 and goes back as
    // 0.45; subtracting the stored figures directly would give 0.85.
    if (deduz[1] && !v.wIgFormRef)
        v.wRef = ReferenciaEmHoras(v.wVerba) ? ValorToHoras(NaoNegativo(HorasToValor(v.wRef) - HorasToValor(e[1])))
                                             : NaoNegativo(v.wRef - e[1]);
    if (deduz[2] && !v.wIgFormVal) {
        // Left negative for the moment, since the net pay test below needs the size of the excess:
        // 1,500.00 less 1,200.00 gives 300.00, but 800.00 less 950.00 gives -150.00.
        v.wValor -= e[2];
        // Net pay already paid above the convocation's new net: the excess becomes the company's carry item.
        if (v.wValor < Currency() && v.ClaVer("9.050.0.0")) {
            if (const int codigo = GetVerbaClassificacao("9.060.0.0"); codigo > 0 && FVerbas)
                if (TVerbaCalc *excesso = AdicionaVerbaEmpresa(FVerbas, codigo)) {
                    // For a net of -150.00 the carry item gets 150.00 and the net becomes zero. If
                    // the company has no item of that class, the net is set to zero all the same.
                    excesso->wValor = excesso->wValorInt = Currency() - v.wValor;
                    excesso->wOrVerba = TOrVerba::tovVerbEmp;
                }
            v.wValor = Currency();
        }
    }
    // For other items an overpayment ends at zero and is not charged back. Class 0.601 may stay
    // negative, and SomaINSS looks for negative figures of that class.
    if (v.wValor < Currency() && !v.wIgFormVal && !v.ClaVer("0.601"))
        v.wValor = Currency();
}

// Acts only in the month the notice is projected into, for an employee not dismissed in that
// month. Items the projection does not pay take the figures stored for this convocation;
// indemnities and class 9 items go on to their normal calculation.
void TCalculo_FolhaComplementarIntermitente::BeforeCalculaVerba(TVerbaCalc *&prVerba) {
    TCalculo_Intermitente::BeforeCalculaVerba(prVerba);
    if (!prVerba || IsEmpty() || Eof() || DemitidoNoMes() || !GetProjecaoAvisoNoMes())
        return;
    TVerbaCalc &v = *prVerba;
    if (PagaNaProjecaoIntermitente(v))
        return;
    TQRHF_EMP_TVERBAINTMGR *d = FDAOVerbaFN.get();
    if (!d)
        return;
    const int ref = GetRefFolhaNormal(), conv = Convocacao().Codigo;
    ParaCadaLinhaDoColaborador(d, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &) {
        if (d->FN("BDCODCONTTI").AsInteger() == conv && d->FN("BDREFFN").AsInteger() == ref &&
            d->FN("BDCODVER").AsInteger() == v.wVerba) {
            // The stored figures are added, not assigned, because an item may have several rows,
            // one for each share or earlier payroll.
            v.wRefAux += d->FN("BDREFAUXV").AsCurrency();
            v.wRef = ReferenciaEmHoras(v.wVerba)
                         ? ValorToHoras(HorasToValor(v.wRef) + HorasToValor(d->FN("BDREFV").AsCurrency()))
                         : v.wRef + d->FN("BDREFV").AsCurrency();
            v.wValor += d->FN("BDVALV").AsCurrency();
        }
    });
    // The item now carries stored figures, so its three parts are marked as calculated.
    // ReduzProjecaoAviso clears the second group of flags when it later handles the same item.
    v.wRefAuxiliarCalculada = v.wReferenciaCalculada = v.wValorCalculado = true;
    v.wCalculandoRefAux = v.wCalculandoRef = v.wCalculandoValor = true;
}

// The tests on the selection come first because the court order is read for the current record;
// with no record the answer is no.
bool TCalculo_FolhaComplementarIntermitente::LiminarAvisoIndenizado() {
    return !IsEmpty() && !Eof() && LiminarTiraAvisoIndenizado(GetLiminarAvisoPrevioInd(), GetDAOEmp());
}

// Called from AfterCalculaVerba before the paid amounts are taken off, so the deduction works on
// figures already cut to the projection.
void TCalculo_FolhaComplementarIntermitente::ReduzProjecaoAviso(TVerbaCalc &v) {
    // What is not indemnified counts nothing in the projection month, whatever the court orders say.
    if (!PagaNaProjecaoIntermitente(v)) {
        v.wCalculandoRefAux = v.wCalculandoRef = v.wCalculandoValor = false;
        if (!v.wIgFormRefAux)
            v.wRefAux = v.wRefAuxInt = Currency();
        if (!v.wIgFormRef)
            v.wRef = v.wRefInt = Currency();
        if (!v.wIgFormVal)
            v.wValor = v.wValorInt = Currency();
    }
    // The notice's difference covers only the days of the projection since the last salary change.
    const TDateTime projecao = FN("BDPROJECAOAVISO").AsDateTime();
    // The proportion applies to class 7.001.3 alone, and only once the payment month reaches the
    // projected end of the notice: a projection to 10 April is passed over by a payment in March.
    // FindField is asked first because the salary change date is not in every selection.
    if (!v.ClaVer("7.001.3") || projecao.IsNull() || FDataPagFolhaComp.IsNull() ||
        UltimoDiaMes(FDataPagFolhaComp.Referencia()) < projecao || FindField("BDDATAALTSAL") < 0)
        return;
    TIntCalc *ic = GetIntCalc();
    ProporcionalizaProjecaoAviso(v, GetValorVerbaFN_Contrato(v.wVerba)[2], ic ? ic->GetDiasAvisoIndenizado() : 0,
                                 FN("BDDATAALTSAL").AsDateTime(), projecao);
}

// The result tells whether shares of the item are stored, not whether this beneficiary was paid.
// If another beneficiary has a share and this one has none, it returns true with zero, and the
// share is paid in full.
bool TCalculo_FolhaComplementarIntermitente::PensaoJaPagaAoBeneficiario(const TVerbaCalc &prVerba, Currency &prValor) {
    prValor = Currency();
    TDepPensaoMGR *dep = FDAODepPensao.get();
    if (!prVerba.ClaVer("0.030.0") || !dep || dep->IsEmpty() || dep->Eof() || IsEmpty() || Eof())
        return false;
    const int emp = GetCODEMP(), col = GetCODCOL();
    // The alimony calculation stands on the beneficiary whose share is being evaluated.
    if (dep->GetCODEMP() != emp || dep->GetCODCOL() != col || dep->GetCODVER() != prVerba.wVerba)
        return false;
    // Read again when the list is missing or was read here for another employee; a list from the
    // host, with FPensaoEmp at zero, is kept.
    if (!FDaoPensaJaPaga || (FPensaoEmp && (FPensaoEmp != emp || FPensaoCol != col))) {
        FDaoPensaJaPaga.reset(TQRHF_EMP_TFCINTPENSAO_DEPMGR::CreateMgr(nullptr, false));
        FDaoPensaJaPaga->Select_Calculo_Competencia("BDCODEMP = " + std::to_string(emp),
                                                    "BDCODCOL = " + std::to_string(col), GetRefFolhaNormal(),
                                                    FDataPagFolhaComp);
        // Marks the list as read here, which lets the next employee replace it and the next
        // selection drop it.
        FPensaoEmp = emp, FPensaoCol = col;
    }
    // The convocation's intermittent payroll and its complementary payrolls paid before this one; another
    // convocation's alimony was paid out of that convocation's pay.
    const int benef = dep->GetCODDPN(), conv = Convocacao().Codigo;
    bool itemPago = false;
    TQRHF_EMP_TFCINTPENSAO_DEPMGR &p = *FDaoPensaJaPaga;
    for (p.First(); !p.Eof(); p.Next()) {
        if (p.FN("BDCODEMP").AsInteger() != emp || p.FN("BDCODCOL").AsInteger() != col ||
            p.FN("BDCODCONTTI").AsInteger() != conv || p.FN("BDCODVER").AsInteger() != prVerba.wVerba)
            continue;
        // Set before the beneficiary is compared, so a share stored for anyone on this item keeps
        // the caller from deducting the item's whole earlier value.
        itemPago = true;
        if (p.FN("BDCODBENEF").AsInteger() == benef)
            prValor += p.FN("BDVALPEND").AsCurrency();
    }
    // Without shares of the item stored the item's earlier value is taken off as a whole.
    return itemPago;
}

// Calls the step of TCalculo by name, passing over the direct base class. What follows is the
// second of the two places where paid amounts come off, just before rounding.
void TCalculo_FolhaComplementarIntermitente::BeforeCalculaArredondamento() {
    TCalculo::BeforeCalculaArredondamento();
    if (DemitidoNoMes() || GetProjecaoAvisoNoMes())
        CarregaEstouro();
    if (FSemDiferenca || !FVerbas)
        return;
    // The items not reduced while calculated: what the convocations up to this one paid of them.
    for (const auto &v : *FVerbas) {
        // These items had their payment taken off in AfterCalculaVerba; doing it again would turn
        // a difference of 300.00 on 1,200.00 paid into zero.
        if (FListaVerbasOk.count(v->wVerba))
            continue;
        const TArrayCurrency e = GetValorVerbaFN(v->wVerba);
        const auto deduz = DeduzVerba(*v);
        if (deduz[0])
            v->wRefAux -= e[0];
        if (deduz[1])
            v->wRef -= e[1];
        if (deduz[2]) {
            v->wValor -= e[2];
            v->wValorInt -= e[3];
        }
        // wValorInt is not among the fields held at zero, so it may stay negative after the
        // deduction above.
        for (Currency *c : {&v->wRefAux, &v->wRef, &v->wValor})
            *c = NaoNegativo(*c);
    }
}

// The totals are cleared here because DiferencaEntreFolhas, which runs after the estouro, adds
// onto them.
void TCalculo_FolhaComplementarIntermitente::BeforeCalculaEstouro() {
    TCalculo_Intermitente::BeforeCalculaEstouro();
    ZeraTotaisAnteriores();
    // The FGTS again once the items reduced before rounding pay their difference (the special items'
    // step has passed: with one of FGTS incidence its figure stands).
    TIntCalc *ic = GetIntCalc();
    if (!ic || FSemDiferenca || IsEmpty() || Eof())
        return;
    // One special item with FGTS incidence is enough to leave the FGTS as it stands.
    if (ic->FVerbasEspeciais)
        for (const auto &v : *ic->FVerbasEspeciais)
            if (v->GetFGTSVer() != 0)
                return;
    ic->CalcFGTS("");
}

void TCalculo_FolhaComplementarIntermitente::AfterCalculaEstouro() {
    TCalculo_Intermitente::AfterCalculaEstouro();
    DiferencaEntreFolhas();
}

// --- the totals of the convocation's earlier payrolls --------------------------------------------------------------

void TCalculo_FolhaComplementarIntermitente::ZeraTotaisAnteriores() {
    // A total added to DiferencaEntreFolhas must be listed here too; otherwise the sums of the
    // previous convocation would carry into the next one.
    for (Currency *c :
         {&FBaseFGTSN,   &FValorFGTSN,   &FBaseINSSN,   &FValorINSSN,   &FBaseIRN,   &FValorIRN,   &FBaseFGTS13,
          &FValorFGTS13, &FBaseINSS13,   &FValorINSS13, &FBaseIR13,     &FValorIR13, &FBaseFGTSFe, &FValorFGTSFe,
          &FBaseINSSFe,  &FValorINSSFe,  &FBaseIRFe,    &FValorIRFe,    &FBaseSF,    &FValorSF,    &FBaseRais,
          &FBaseINSSAP,  &FBaseINSS13AP, &FValorINSSAP, &FValorINSS13AP})
        *c = Currency();
}

// Pairs each stored column with the member that receives it, so one walk over the payrolls of the
// convocation fills them all, each payroll counted once.
void TCalculo_FolhaComplementarIntermitente::DiferencaEntreFolhas() {
    const std::pair<const char *, Currency *> colunas[] = {
        {"BDBFGTS", &FBaseFGTSN},       {"BDFGTS", &FValorFGTSN},       {"BDBINSS", &FBaseINSSN},
        {"BDINSS", &FValorINSSN},       {"BDBIRRF", &FBaseIRN},         {"BDIRRF", &FValorIRN},
        {"BDBFGTS13", &FBaseFGTS13},    {"BDFGTS13", &FValorFGTS13},    {"BDBINSS13", &FBaseINSS13},
        {"BDINSS13", &FValorINSS13},    {"BDBIRRF13", &FBaseIR13},      {"BDIRRF13", &FValorIR13},
        {"BDBFGTSFEFOL", &FBaseFGTSFe}, {"BDFGTSFEFOL", &FValorFGTSFe}, {"BDBINSSFEFOL", &FBaseINSSFe},
        {"BDINSSFEFOL", &FValorINSSFe}, {"BDBSALFAM", &FBaseSF},        {"BDSALFAM", &FValorSF},
        {"BDBRAIS", &FBaseRais},        {"BDBINSSAP", &FBaseINSSAP},    {"BDBINSS13AP", &FBaseINSS13AP},
        {"BDINSSAP", &FValorINSSAP},    {"BDINSS13AP", &FValorINSS13AP}};
    PorFolhaAnterior(FDAOVerbaFN.get(), true, [&](TQRHF_EMP_TVERBAINTMGR &d) {
        for (const auto &[coluna, total] : colunas)
            *total += d.FN(coluna).AsCurrency();
    });
    // The income tax belongs to the payment month: its bases are those its earlier calculations taxed.
    TIntCalc *ic = GetIntCalc();
    if (!ic || FSemDiferenca || IsEmpty() || Eof())
        return;
    // These two bases are replaced, not added to, while the tax withheld keeps the sum from the
    // earlier payrolls. When no bases come back, the sums made above stand.
    if (const auto bases = BasesIRDoPagamento(*ic)) {
        FBaseIRN = bases->BaseN;
        FBaseIR13 = bases->Base13;
    }
}

// --- the sums of the record ----------------------------------------------------------------------------------------

Currency TCalculo_FolhaComplementarIntermitente::SomaINSS(bool prDecimo, bool prSemAviso) {
    // The notice is gathered apart and taken off at the end: 2,000.00 with 500.00 of notice gives
    // 1,500.00, and a result below zero becomes zero.
    Currency total, aviso;
    if (!FVerbas)
        return total;
    const char *classeAviso = prDecimo ? "7.060" : "7.001.3";
    const bool tiraAviso = prSemAviso || LiminarAvisoIndenizado();
    for (const auto &v : *FVerbas) {
        const int inc = v->GetINSSVer();
        // Incidence 3 is the 13th salary; 1 and 2 together make up the normal sum.
        if (prDecimo ? inc != 3 : inc != 1 && inc != 2)
            continue;
        Currency soma = v->GetSomaValor();
        // An item of class 0.601 whose sum is zero still lowers the 13th salary base through its
        // negative wValorInt, for example by 80.00 when that field holds -80.00.
        if (prDecimo && soma.IsZero() && v->wValorInt < Currency() && v->ClaVerNivel(2) == "0.601")
            soma = v->wValorInt;
        total += soma;
        if (tiraAviso && v->ClaVer(classeAviso))
            aviso += v->GetSomaValor();
    }
    return NaoNegativo(total - aviso);
}

// The AP sums leave the notice out in every case, the other two only under a court order; when
// such an order applies, each pair gives the same figure.
Currency TCalculo_FolhaComplementarIntermitente::SomaVerbasINSSN() { return SomaINSS(false, false); }
Currency TCalculo_FolhaComplementarIntermitente::SomaVerbasINSS13() { return SomaINSS(true, false); }
Currency TCalculo_FolhaComplementarIntermitente::SomaVerbasINSSNAP() { return SomaINSS(false, true); }
Currency TCalculo_FolhaComplementarIntermitente::SomaVerbasINSS13AP() { return SomaINSS(true, true); }

// Unlike the INSS sums, this one has no floor at zero and never takes the notice out.
Currency TCalculo_FolhaComplementarIntermitente::SomaVerbasIRN() {
    Currency soma;
    if (FVerbas)
        for (const auto &v : *FVerbas)
            if (v->GetIRVer() == TVerbaIncidencia::viFolha_Normal)
                soma += v->GetSomaValor();
    return soma;
}

Currency TCalculo_FolhaComplementarIntermitente::SomaVerbasIR13() {
    Currency soma;
    if (FVerbas)
        for (const auto &v : *FVerbas)
            if (v->GetIRVer() == TVerbaIncidencia::vi13_Salario)
                soma += v->GetSomaValor();
    return soma;
}

// --- storage ----------------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarIntermitente::PrepareGravacao() {
    TCalculo_Intermitente::PrepareGravacao();
    if (FDAOFolhaComplementarGravacao)
        FDAOFolhaComplementarGravacao->PrepareGravacao();
}

// Takes a snapshot of the current record, so it must run while the selection still stands on the
// convocation and after AfterCalculaEstouro has filled the earlier totals.
TResultadoFolhaComplementar TCalculo_FolhaComplementarIntermitente::MontaResultadoComplementar() {
    TResultadoFolhaComplementar r;
    r.Calculo = MontaResultado();
    r.RefFolhaNormal = GetRefFolhaNormal();
    r.DataPagFolhaComp = FDataPagFolhaComp;
    r.DataPagFolhaCompIni = FDataPagFolhaCompIni;
    r.TipoFolhaComp = FTipoFolhaComp;
    r.CodigoAcConv = FCodigoAcConv;
    r.DataGRRFFC = FDataGRRFFC;
    r.BaseIRN = FBaseIRN;
    r.BaseIR13 = FBaseIR13;
    r.BaseSF = FBaseSF;
    r.ValorSF = FValorSF;
    r.ProjecaoAvisoNoMes = !IsEmpty() && !Eof() && GetProjecaoAvisoNoMes();
    r.SomaVerbasINSSN = SomaVerbasINSSN();
    r.SomaVerbasINSS13 = SomaVerbasINSS13();
    r.SomaVerbasINSSNAP = SomaVerbasINSSNAP();
    r.SomaVerbasINSS13AP = SomaVerbasINSS13AP();
    r.SomaVerbasIRN = SomaVerbasIRN();
    r.SomaVerbasIR13 = SomaVerbasIR13();
    r.DataRescisao = GetDataRescisao();
    r.Classe = GetClasse();
    r.PlanoCC = GetPlanoCentrosDeCustos();
    // A transfer counts only together with a dismissal in the month; a transfer code alone leaves
    // this false.
    r.Transferido = r.Calculo.DemitidoNoMes && GetTransferencia() != 0;
    return r;
}

void TCalculo_FolhaComplementarIntermitente::pCriaObjRateio() {
    FRateio = TRateioFolhaTomadorCompInterm::CreateMgr(nullptr);
}

void TCalculo_FolhaComplementarIntermitente::PostCalculo() {
    // Cleared first, so a throw or a refused write leaves the employee marked as not stored.
    FColaboradorGravado = false;
    if (FDataPagFolhaComp.IsNull())
        throw EDadosInvalidos("A folha complementar intermitente precisa da data de pagamento para ser gravada.");
    TQRHF_EMP_TFOLHACOMPINTMGR &g = *FDAOFolhaComplementarGravacao;
    const int convocacao = Convocacao().Codigo;
    // The write-off row gets type 8 for a payroll stored as a whole and 9 for one split into
    // shares.
    int tipoBaixa = 8;
    if (FRateio && FRateio->TemRateio()) {
        // Split among service takers: the shares are the convocation's complementary payroll.
        FTemTomadores = true;
        FRateio->FInconsistencias = FInconsistencias;
        FRateio->SetContabilizacao(FContabilizacao.get());
        FColaboradorGravado = FRateio->PostCalculo();
        tipoBaixa = 9;
    } else {
        FTemColaboradores = true;
        g.SetContabiliza(FContabilizacao.get());
        g.FInconsistencias = FInconsistencias;
        FColaboradorGravado = g.PostFolhaComplementar(this, MontaResultadoComplementar(), convocacao);
    }
    // No write-off is made for a payroll that was not stored, since it would settle a debt that
    // does not exist.
    if (!FColaboradorGravado || !FDAOBaixaAux)
        return;
    // The write-off row of the payroll (with its convocation) and its automatic write-off.
    TIntCalc *ic = GetIntCalc();
    FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), GetRefFolhaNormal(), tipoBaixa,
                            ic ? ic->GetLiquido() : Currency());
    // The new row is opened again to add the fields NovaLinha is not given, the convocation and
    // the payment key among them.
    FDAOBaixaAux->Edit();
    FDAOBaixaAux->FN("BDCODCONTTI").SetValue(Variant(convocacao));
    FDAOBaixaAux->FN("BDREFCOMP").SetValue(Variant(ChavePagamento()));
    if (FCodigoAcConv > 0)
        FDAOBaixaAux->FN("BDCODACCONV").SetValue(Variant(FCodigoAcConv));
    FDAOBaixaAux->Post();
    // A reference to the write object's own configuration: one already loaded there is used, and
    // one loaded here stays for the next employees of the batch.
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> &conf = g.FConfiguracao;
    if (!conf) {
        conf = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
        conf->SelectPlanoConfigEmp(GetCODEMP(), 2, GetRefFolhaNormal(), false, 1, GetPlanoCentrosDeCustos(), true);
    }
    RegistraBaixaAutomatica(*this, *FDAOBaixaAux, conf->GetCODPLANOONLINE(), "bdCREDFN", false, convocacao);
}

// Writes the batch as one list of statements or drops it. If debit and credit do not match, the
// user is told, the batch is discarded and nothing is handed over.
void TCalculo_FolhaComplementarIntermitente::CommitCalculo() {
    if (!LoteConfere()) {
        DlgWarOk("O valor para contabilização não confere.\rDébito: " + FContabilizacao->FValor_Debito.ToString(2) +
                     "\rCrédito: " + FContabilizacao->FValor_Credito.ToString(2),
                 0);
        RollbackCalculo();
        return;
    }
    // The order of the list is payroll or shares first and the write-off rows last, so a write-off
    // follows the payroll it belongs to.
    TListaScript lista;
    if (FTemColaboradores)
        lista.AddAll(*FDAOFolhaComplementarGravacao->CommitFolhaComplementarScript());
    else
        FDAOFolhaComplementarGravacao->ExcluiDadosLista();
    if (FTemTomadores && FRateio)
        lista.AddAll(*FRateio->CommitCalculoScript());
    if (FDAOBaixaAux && FDAOBaixaAux->FieldCount() > 0)
        lista.AddAll(*FDAOBaixaAux->GetInsertListaScript({}));
    if (GetPastaSalvaTexto())
        SalvaTextoArquivoProjeto("ContabGeralFolhaComplementarInt.sql", lista.Text());
    try {
        // Payroll rows and accounting postings go through the same call, so neither is sent
        // without the other.
        FContabilizacao->Contabilizar(lista);
    } catch (...) {
        // Nothing of the batch was written: its rows and postings are dropped with it.
        RollbackCalculo();
        throw;
    }
    // Runs after a successful write as well, to empty the write sets; otherwise the next commit
    // would send the same rows again.
    RollbackCalculo();
}

// Drops this class's own write set first and leaves the rest to the inherited step. CommitCalculo
// calls it on each of its ways out.
void TCalculo_FolhaComplementarIntermitente::RollbackCalculo() {
    if (FDAOFolhaComplementarGravacao)
        FDAOFolhaComplementarGravacao->RollbackFolhaComplementar();
    TCalculo_Intermitente::RollbackCalculo();
}

} // namespace folha
