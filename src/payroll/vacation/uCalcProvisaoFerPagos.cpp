// The vacation-provision line calculator: what was already paid out of the acquisition period (stored
// vacations month by month with their FGTS and employer charges, the vacation items of the payrolls,
// the vacation and one third paid at a termination).
#include "payroll/vacation/uCalcProvisaoFer.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uProgramacaoFerias.h"
#include "foundation/uCalcPeriodos.h"
#include "payroll/vacation/uCalculo_Ferias.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <memory>
#include <set>

namespace folha {

using namespace uCalcProvisaoFer;
using enum TTipoProvisaoFerias;

namespace uCalcProvisaoFer {
//! The kind of paid amount a termination item or a payroll vacation item stands for.
enum class TParcelaPaga { Nenhuma, Ferias, UmTerco };

TParcelaPaga ParcelaRescisao(const std::string &prClasse) {
    const std::string c5 = prClasse.substr(0, 5), c9 = prClasse.substr(0, 9);
    if (c5 == "7.010" || c5 == "7.030" || c5 == "7.032")
        return TParcelaPaga::Ferias;
    if (c9 == "7.012.0.0" || c9 == "7.031.0.0" || c9 == "7.033.0.0")
        return TParcelaPaga::UmTerco;
    return TParcelaPaga::Nenhuma;
}

//! A payroll vacation item: vacation (earnings of 3.001/3.003/3.005/3.007, never 3.001.8) or one third
//! (3.002/3.004/3.006/3.008, a deduction taking it back).
TParcelaPaga ParcelaVerbaFerias(const std::string &prClasse, int prTipoCodVer) {
    // The two kinds treat the item type differently. A deduction on a vacation class falls through
    // to Nenhuma, so vacation comes back for earnings alone. One third comes back for whatever
    // type the item has, and the caller must sign it with ComSinal.
    const std::string c5 = prClasse.substr(0, 5);
    if ((c5 == "3.001" || c5 == "3.003" || c5 == "3.005" || c5 == "3.007") && prClasse.substr(0, 7) != "3.001.8" &&
        prTipoCodVer == 0)
        return TParcelaPaga::Ferias;
    if (c5 == "3.002" || c5 == "3.004" || c5 == "3.006" || c5 == "3.008")
        return TParcelaPaga::UmTerco;
    return TParcelaPaga::Nenhuma;
}

//! +v for an earning, −v for a deduction, 0 for another kind.
Currency ComSinal(Currency v, int prTipoCodVer) {
    return prTipoCodVer == 0 ? v : prTipoCodVer == 1 ? -v : Currency();
}

// A nullptr line is accepted and ignored, so callers can pass lines the calculation may not have
// wired without testing each one. Nenhuma changes nothing. The value must arrive already signed.
void SomaParcela(TLinhaProvisaoFerias *prLinha, TParcelaPaga prParcela, Currency v) {
    if (!prLinha)
        return;
    if (prParcela == TParcelaPaga::Ferias)
        prLinha->FFerias += v;
    else if (prParcela == TParcelaPaga::UmTerco)
        prLinha->FUmTerco += v;
}
} // namespace uCalcProvisaoFer

// A month without item data gives 0. The items are added as stored, with no sign for deductions,
// so the caller must choose a classification for which a plain sum makes sense.
Currency GetValorClassificacao(const TRefFerias &prRef, const std::string &prClassificacao) {
    Currency total;
    if (!prRef.FData)
        return total;
    for (int i = 0; i < prRef.FData->Count(); ++i)
        if (const TVerbaCalc *verba = prRef.FData->GetItem(i); verba->ClaVer(prClassificacao))
            total += verba->wValor;
    return total;
}

void TCalcProvisaoFer::PercentuaisDoMes(int prRef, Currency &prPercINSS, Currency &prPercCNAE, Currency &prPercTerc,
                                        Currency &prPercINSSSemDesoneracao, Currency &prPBM, Currency &prReoneracao) {
    // The six outputs are cleared before asking, so a caller never reads values left from another
    // month, even when no callback was wired.
    prPercINSS = prPercCNAE = prPercTerc = prPercINSSSemDesoneracao = prPBM = prReoneracao = Currency();
    if (FCarregaPercentualImpRef)
        FCarregaPercentualImpRef(prRef, prPercINSS, prPercCNAE, prPercTerc, prPercINSSSemDesoneracao, prPBM,
                                 prReoneracao);
}

// Scales the value by the month's relieved rate over its unrelieved rate and cuts to the cent.
// With 10% after relief and 20% without it, 100.01 becomes 50.005 and is cut to 50.00. Zero or
// negative values return unchanged, before any rate is asked for.
Currency TCalcProvisaoFer::AplicarDesoneracao(Currency prValor, int prReferencia) {
    if (prValor <= Currency())
        return prValor;
    Currency inss, cnae, terc, semDes, pbm, reon;
    PercentuaisDoMes(prReferencia, inss, cnae, terc, semDes, pbm, reon);
    if (inss.IsZero())
        return Currency();
    // Warning: a month without any rate (no company parameters) gives 0 here as well.
    return MulDiv(prValor, inss, semDes, 2, RoundingMode::TowardZero);
}

// Works on the row where FDAOGPSIND stands and does not move it; the caller positions and advances
// the data set. Amounts are added, so several rows of one month accumulate on the line. FGTS and
// PIS are not touched here.
void TCalcProvisaoFer::pSomaInssPago(TLinhaProvisaoFerias *&prLinha, const std::string &prCompNomeCampo) {
    TSQLMGR &gps = *FDAOGPSIND;
    const std::string &s = prCompNomeCampo;
    Currency inss;
    // A null relief base means the row holds no split of the relief, so its INSS is scaled by the
    // rates of the row's own month. Otherwise the stored parts are used: INSS 1000.00, less 600.00
    // on the relieved share, plus 135.00 of re-levy, gives 535.00.
    if (gps.FN("BDVALPBM" + std::string("FER") + s).IsNull())
        inss = AplicarDesoneracao(gps.FN("bdinss" + s).AsCurrency(), gps.FN("bdreferencia").AsInteger());
    else
        inss = gps.FN("bdinss" + s).AsCurrency() - gps.FN("bdinsspbm" + s).AsCurrency() +
               gps.FN("bdinssreoneracao" + s).AsCurrency();
    prLinha->FINSS += inss;
    prLinha->FTERC_FPAS += gps.FN("bdterc" + s).AsCurrency();
    prLinha->FCNAE_RAT += gps.FN("bdrat" + s).AsCurrency();
    prLinha->FRATAPO += gps.FN("bdratapo" + s).AsCurrency();
}

// Each charge is cut to the cent on its own before being added, so charging two bases separately
// can give less than charging their sum: 2% of 99.99 is 1.9998 and enters as 1.99. The
// special-retirement rate comes from the field FPercRATAposent, not from a parameter, so it is the
// same whichever month is charged.
void TCalcProvisaoFer::EncargosCalculados(TLinhaProvisaoFerias &prLinha, Currency prBase, Currency prPercINSSSemDes,
                                          Currency prPBM, Currency prReoneracao, Currency prPercTerc,
                                          Currency prPercCNAE) {
    prLinha.FINSS += CalculaINSS(prBase, prPercINSSSemDes, prPBM, prReoneracao);
    prLinha.FTERC_FPAS += MulDiv(prBase, prPercTerc, Cem(), 2, RoundingMode::TowardZero);
    prLinha.FCNAE_RAT += MulDiv(prBase, prPercCNAE, Cem(), 2, RoundingMode::TowardZero);
    prLinha.FRATAPO += MulDiv(prBase, FPercRATAposent, Cem(), 2, RoundingMode::TowardZero);
}

void TCalcProvisaoFer::EncargosMesPago(TLinhaProvisaoFerias &prLinha, int prRef, Currency prBase,
                                       Currency prPercINSSSemDes, Currency prPBM, Currency prReoneracao,
                                       Currency prPercTerc, Currency prPercCNAE, bool prComPIS) {
    const std::string chave = "BDCODEMP;BDCODCOL;BDREFERENCIA";
    const std::vector<Variant> valores = {Variant(FCodEmp), Variant(FCodCol), Variant(prRef)};
    bool declarado = false;
    // The search is repeated in each call because the loop below leaves the data set past the
    // month. The same month is asked for again when its charges go to a second line, such as
    // FLFerPagoAnt after FLFerPago.
    if (FDAOGPSIND && FDAOGPSIND->SearchKey(chave, valores)) {
        // Two vacations starting or ending in one month share its declared charges: computed then.
        std::unique_ptr<TSQLMGR> qtd(TSQLMGR::CreateMgr(nullptr));
        // The month number is split for the SQL: 202403 gives year 2024 and month 3.
        const Variant ano(prRef / 100), mes(prRef % 100);
        qtd->CommandText("select count(*) BDQTDCALC from QRH_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? and "
                         "((extract(year from BDINIPERGOZOFE) = ? and extract(month from BDINIPERGOZOFE) = ?) or "
                         "(extract(year from BDFIMPERGOZOFE) = ? and extract(month from BDFIMPERGOZOFE) = ?)) ",
                         {Variant(FCodEmp), Variant(FCodCol), ano, mes, ano, mes});
        // The flag is set only here, so both a month without declared rows and a month shared by
        // two vacations reach the computed charges below. Declared and computed charges are never
        // added together for the same call.
        if (qtd->FN("BDQTDCALC").AsInteger() <= 1) {
            declarado = true;
            TLinhaProvisaoFerias *alvo = &prLinha;
            // The loop stops at the first row of another company, employee or month, so it relies
            // on the rows of one key standing together in the data set.
            for (; !FDAOGPSIND->Eof() && FDAOGPSIND->FN("BDCODEMP").AsInteger() == FCodEmp &&
                   FDAOGPSIND->FN("BDCODCOL").AsInteger() == FCodCol &&
                   FDAOGPSIND->FN("BDREFERENCIA").AsInteger() == prRef;
                 FDAOGPSIND->Next())
                pSomaInssPago(alvo, "FN");
        }
    }
    if (!declarado)
        EncargosCalculados(prLinha, prBase, prPercINSSSemDes, prPBM, prReoneracao, prPercTerc, prPercCNAE);
    if (!prComPIS)
        return;
    // PIS has its own data set and its own decision, independent of the one above: a month may
    // take declared PIS beside computed charges, or the reverse. The company's rate is applied
    // only when no declared row is found.
    if (FDAOPISIND && FDAOPISIND->SearchKey(chave, valores)) {
        for (; !FDAOPISIND->Eof() && FDAOPISIND->FN("BDCODEMP").AsInteger() == FCodEmp &&
               FDAOPISIND->FN("BDCODCOL").AsInteger() == FCodCol &&
               FDAOPISIND->FN("BDREFERENCIA").AsInteger() == prRef;
             FDAOPISIND->Next())
            prLinha.FPIS += FDAOPISIND->FN("bdvalorfe").AsCurrency();
    } else if (FDAOEmp) {
        prLinha.FPIS += MulDiv(FDAOEmp->GetPercPIS(), prBase, Cem(), 2, RoundingMode::TowardZero);
    }
}

// Has two sources, tried in order: the termination items when the employee has any, else the
// stored payment adjustments. It must run before pCarregaFeriasPagasBases and pCarregaVerbasPagas,
// because it clears or overwrites amounts of FLFerPago to which those methods later add.
void TCalcProvisaoFer::pPagoRescisao(TDateTime prDataRescisao) {
    if (FDAORescisao && FDAORescisao->SearchCol(FCodEmp, FCodCol)) {
        FLFerPagoRescisao = FDadosProvisao->Add(tpFerPagoRescisao);
        FLFerPagoMesRescisao = FDadosProvisao->Add(tpFerPagoMesRescisao);
        // At a termination only the vacation and its third count as paid.
        for (TLinhaProvisaoFerias *l : {FLFerPago, FLFerPagoRescisao})
            if (l)
                l->FFGTS = l->FINSS = l->FTERC_FPAS = l->FCNAE_RAT = l->FRATAPO = l->FPIS = Currency();
        // The items name their period by its start date written as a number, so a period starting
        // on 15/03/2023 is compared as "20230315". A null or a number without eight digits matches
        // no period and is skipped.
        const std::string inicio = GetParseToStr(FDadosProvisao->GetIniPerAquis(), TTypeFormatoData::YYYYMMDD);
        std::set<std::string> contados;
        TRescisaoMGR &r = *FDAORescisao;
        for (; !r.Eof() && r.GetCODEMP() == FCodEmp && r.GetCODCOL() == FCodCol; r.Next()) {
            const TField ordem = r.FN("bdordemdetalhe");
            const std::string ordemTexto = ordem.IsNull() ? std::string() : std::to_string(ordem.AsLargeInt());
            if (ordemTexto.size() != 8 || ordemTexto != inicio)
                continue;
            // An item is identified by its payroll month, payment month and item code. A second
            // row with the same three values is ignored, so a row repeated in the data set does
            // not double the paid amount.
            const std::string chave = r.FN("BDREFFN").AsString() + "." + r.FN("BDREFPGTO").AsString() + "." +
                                      r.FN("BDCODVER").AsString();
            if (!contados.insert(chave).second)
                continue;
            const TParcelaPaga parcela = ParcelaRescisao(r.FN("BDCLAVER").AsString());
            if (parcela == TParcelaPaga::Nenhuma)
                continue;
            const Currency v = ComSinal(r.FN("BDVALVFN").AsCurrency(), r.FN("BDTIPOCODVER").AsInteger());
            SomaParcela(FLFerPago, parcela, v);
            SomaParcela(FLFerPagoRescisao, parcela, v);
            // What was paid in the provisioned month goes to the month's lines as well as to the
            // totals. The loop at the end of this branch depends on that to separate the month
            // from the rest.
            if (r.FN("BDREFPGTO").AsInteger() == FReferencia) {
                SomaParcela(FLFerPagoMes, parcela, v);
                SomaParcela(FLFerPagoMesRescisao, parcela, v);
            }
        }
        // An employee whose transfer date falls in the provisioned month has this adjustment on
        // the transfer line; the others have it on the ordinary payment adjustment.
        TLinhaProvisaoFerias *alvo =
            (!FDtTrans.IsNull() && FDtTrans.Referencia() == FReferencia) ? FLFerAcPgTransf : FLFerAcertoPagto;
        // The adjustment is taken first because it needs the full termination amount, which the
        // last statement then reduces to the part paid outside the month. With 3000.00 paid,
        // 1000.00 of it in the month and nothing else on FLFerPagoMes, the adjustment is 2000.00
        // and FLFerPagoRescisao ends at 2000.00, while FLFerPago keeps 3000.00.
        for (const char *nome : wArrayProperty) {
            if (alvo)
                ValorProvisaoFerias(*alvo, nome) =
                    ValorProvisaoFerias(FLFerPagoRescisao, nome) - ValorProvisaoFerias(FLFerPagoMes, nome);
            ValorProvisaoFerias(*FLFerPagoRescisao, nome) -= ValorProvisaoFerias(FLFerPagoMesRescisao, nome);
        }
        return;
    }
    // This second source needs a termination date and the host's current month. Without either, or
    // without the data set, the paid lines stay as they were.
    if (prDataRescisao.Days() <= 0 || FAnoMesAtual <= 0 || !FDAOFeriasAcPgtoAntes)
        return;
    FDAOFeriasAcPgtoAntes->Select_AcertoPagtoAntesRescisao(FCodEmp, FCodCol, FAnoMesAtual);
    if (FDAOFeriasAcPgtoAntes->IsEmpty())
        return;
    FDAOFeriasAcPgtoAntes->First();
    FLFerPagoRescisao = FDadosProvisao->Add(tpFerPagoRescisao);
    // The paid amount is estimated from the principal line in proportion to FProporc over 30 days:
    // 3000.00 with FProporc 20 gives 2000.00. FProporc is read as it stands now, before
    // pCarregaFeriasPagasBases adds the stored days. FLFerPago is assigned, not increased.
    for (const char *nome : wArrayProperty) {
        Currency &v = ValorProvisaoFerias(*FLFerPagoRescisao, nome);
        v = MulDiv(ValorProvisaoFerias(FLFerPrinc, nome), FDadosProvisao->FProporc, Currency::FromUnits(30), 2);
        if (FLFerPago)
            ValorProvisaoFerias(*FLFerPago, nome) = v;
    }
    FLFerPagoMesRescisao = FDadosProvisao->Add(tpFerPagoMesRescisao);
    const std::array<Currency, 8> acertado = ValoresGravados(*FDAOFeriasAcPgtoAntes);
    // The month's part is what the estimate exceeds the stored adjustments by: 2000.00 less
    // 1500.00 leaves 500.00. The index pairs both sides, so ValoresGravados and wArrayProperty
    // must keep the same order.
    for (size_t i = 0; i < wArrayProperty.size(); ++i) {
        Currency &v = ValorProvisaoFerias(*FLFerPagoMesRescisao, wArrayProperty[i]);
        v = ValorProvisaoFerias(FLFerPagoRescisao, wArrayProperty[i]) - acertado[i];
        if (FLFerPagoMes)
            ValorProvisaoFerias(*FLFerPagoMes, wArrayProperty[i]) = v;
    }
}

// Brings only FGTS, employer charges and days from the stored months; their vacation and one third
// come from pCarregaVerbasPagas. A vacation without months is the exception, since its simulation
// fills those two amounts as well.
void TCalcProvisaoFer::pCarregaFeriasPagasBases() {
    if (!FDAOFeriasRefPagas || !FDadosProvisao)
        return;
    TFeriasRefMGR &ref = *FDAOFeriasRefPagas;
    const TDateTime inicio = FDadosProvisao->GetIniPerAquis();
    if (ref.SearchKey("BDCODEMP;BDCODCOL;BDINIPERAQUISFE", {Variant(FCodEmp), Variant(FCodCol), Variant(inicio)})) {
        // This month's other-entities rate, as the company's parameters give it (asked only for a payment
        // of the month: the exemption test reads the database).
        auto TercMes = [&] {
            return FDAOEmp && !GetIsIsentoFap(FCodEmp, FDAOEmp->GetSimplesGPS()) ? FDAOEmp->GetPercTerceiros()
                                                                                 : Currency();
        };
        for (; !ref.Eof() && ref.FN("BDCODEMP").AsInteger() == FCodEmp && ref.FN("BDCODCOL").AsInteger() == FCodCol &&
               ref.FN("BDINIPERAQUISFE").AsDateTime() == inicio;
             ref.Next()) {
            // A row without a payroll month gets month 0. That passes the test below, so
            // FLFerPagoMes exists before the simulation, which may have amounts of the provisioned
            // month to put there.
            const bool semMes = ref.RefFeriasIsNull();
            const int y = semMes ? 0 : ref.GetREFFE();
            const Currency base = ref.FN("BDBASEINSSRFE").AsCurrency();
            const Currency fgts = ref.FN("BDVALORFGTSRFE").AsCurrency();
            const Currency dias = ref.FN("BDDIASFERFE").AsCurrency() + ref.FN("BDDIASABOFE").AsCurrency();
            if (y <= FReferencia && !FLFerPagoMes)
                FLFerPagoMes = FDadosProvisao->Add(tpFerPagoMes);
            // The month's own line uses the rates held in the calculator's fields. The same row
            // goes on to the total line further down, where the rates come from PercentuaisDoMes.
            if (y == FReferencia) {
                FLFerPagoMes->FFGTS += fgts;
                EncargosMesPago(*FLFerPagoMes, y, base, FPINSSEmpSemDesoneracao, FPercPBM, FPercReoneracao, TercMes(),
                                FPCNAEEmp, true);
            }
            if (semMes) {
                // The row number is kept and restored so that Next() goes on from this vacation,
                // wherever the simulation left the cursor. The days are added here because
                // SimulaFeriasSemReferencia does not change FProporc.
                const int posicao = ref.GetRecNo();
                SimulaFeriasSemReferencia();
                ref.SetRecNo(posicao);
                FDadosProvisao->FProporc += dias;
                continue;
            }
            // A month after the provisioned one is not yet paid: it adds neither amounts nor days.
            if (y > FReferencia)
                continue;
            Currency inss, cnae, terc, semDes, pbm, reon;
            PercentuaisDoMes(y, inss, cnae, terc, semDes, pbm, reon);
            // With the provision in 202405 and the first provision in 202403, a payment of 202402
            // goes to all three lines and one of 202404 to FLFerPago and FLFerPagoAnt. One of
            // 202405 goes to FLFerPago alone, since FLFerPagoMes was already filled above.
            std::vector<TLinhaProvisaoFerias *> linhas = {FLFerPago};
            if (y < FReferencia)
                linhas.push_back(FLFerPagoAnt);
            if (y < FRefPrimeiraProvisao)
                linhas.push_back(FLFerPagoAntesPrimeiraProvisao);
            for (TLinhaProvisaoFerias *l : linhas) {
                if (!l)
                    continue;
                l->FFGTS += fgts;
                EncargosMesPago(*l, y, base, semDes, pbm, reon, terc, cnae, true);
            }
            FDadosProvisao->FProporc += dias;
        }
    }
    // Both limits are applied even when the period has no stored vacation. A negative balance of
    // days becomes 0, and the paid days cannot exceed the period's entitlement: 35 against an
    // entitlement of 30 becomes 30.
    if (FDadosProvisao->FSaldo < Currency())
        FDadosProvisao->FSaldo = Currency();
    if (FPeriodoAquisitivo && FDadosProvisao->FProporc > FPeriodoAquisitivo->FDiasDireitoFerPeriodoPropSP)
        FDadosProvisao->FProporc = FPeriodoAquisitivo->FDiasDireitoFerPeriodoPropSP;
}

void TCalcProvisaoFer::SimulaFeriasSemReferencia() {
    // A vacation stored without its payroll months (brought from elsewhere) was paid all the same: it is
    // calculated again, as it was scheduled, to know what each of its months paid, and nothing of that
    // calculation is stored.
    TFeriasRefMGR &ref = *FDAOFeriasRefPagas;
    // Identifies the company and employee in both error messages below.
    const std::string quem = "empresa " + std::to_string(FCodEmp) + ", colaborador " + std::to_string(FCodCol);
    // The simulation is scheduled from the enjoyment dates, so without them the months cannot be
    // known. The exception stops the provision instead of leaving this payment out of it.
    if (ref.FN("BDINIPERGOZOFE").IsNull() || ref.FN("BDFIMPERGOZOFE").IsNull())
        throw EDadosInvalidos(
            "Férias sem competências gravadas e sem período de gozo não podem ser provisionadas: " + quem +
            ", período aquisitivo de " +
            GetParseToStr(ref.FN("BDINIPERAQUISFE").AsDateTime(), TTypeFormatoData::DDMMYYYY_SEP) + ".");
    // These values are read before anything is scheduled or calculated, while the data set still
    // stands on the vacation's row.
    const TDateTime inicio = ref.FN("BDINIPERGOZOFE").AsDateTime(), fim = ref.FN("BDFIMPERGOZOFE").AsDateTime();
    TPedidoFerias pedido;
    pedido.Empresa = FCodEmp, pedido.Colaborador = FCodCol, pedido.Inicio = inicio;
    pedido.Dias = ref.FN("BDDIASFERFE").AsInteger(), pedido.Abono = ref.FN("BDDIASABOFE").AsInteger();
    // Scheduled again as stored: the same period and code, its own days given back to the period.
    pedido.Recalcula = true;
    pedido.Simulacao = true;
    TPerAqui periodo = ProgramaFerias(pedido);
    periodo.FColetivas = false;
    periodo.FDataPagFerias = inicio;

    // The month of the simulation: the vacation's, or the month before the first provision when earlier.
    int mes = inicio.Referencia();
    if (FRefPrimeiraProvisao > 0 && mes < IncReferencia(FRefPrimeiraProvisao, -1))
        mes = IncReferencia(FRefPrimeiraProvisao, -1);
    // The order of these declarations matters. Locals are destroyed in reverse, so Libera rolls
    // back and frees while the calculation still exists, and the calculation goes before the
    // inconsistency list and the owner it was given. Being a destructor, the cleanup also runs
    // when an exception leaves the method, including the one thrown below.
    TComponent dono(nullptr);
    TInconsistencias_JOV naoReportadas;
    std::unique_ptr<TCalculo_Ferias> sim(TCalculo::Create<TCalculo_Ferias>(&dono));
    struct Libera {
        TCalculo_Ferias &c;
        int referencia;
        ~Libera() {
            c.RollbackCalculo();
            c.FreeCalc();
            delete c.GetIntCalc();
            // The provision goes on reading the registers of its own month.
            ConexaoAtual()->SetContext("W_ANOMES", Variant(referencia));
        }
    } libera{*sim, FReferencia};
    sim->SetInconsistencia(&naoReportadas);
    sim->CalculaAd13 = false;
    TParCalculo filtro;
    filtro.wRecalcula = true;
    // The selection is narrowed to this one company and employee, and the search that follows must
    // find that contract before the period and payment date are set on the calculation.
    sim->Select_Calc(&dono, mes, "BDCODEMP = " + std::to_string(FCodEmp), "BDCODCOL = " + std::to_string(FCodCol),
                     nullptr, filtro, inicio, fim);
    if (!sim->SearchKey("BDCODEMP;BDCODCOL", {Variant(FCodEmp), Variant(FCodCol)}))
        throw EDadosInvalidos("Férias sem competências gravadas não puderam ser calculadas para a provisão: " + quem +
                              ", o contrato não está ativo em " + std::to_string(mes % 100) + "/" +
                              std::to_string(mes / 100) + ".");
    sim->SetPerAquis(periodo);
    sim->SetDataPagtoFerias(inicio);
    sim->FRecalcula = true;
    // The connection's month is switched just before the calculation runs. Libera sets it back to
    // FReferencia on leaving, whether or not Execute succeeds.
    ConexaoAtual()->SetContext("W_ANOMES", Variant(mes));
    sim->Execute();

    // Each month paid by the provisioned month counts as the stored months do: the vacation, its third
    // and its FGTS, and the employer charges on its INSS base at the simulation month's rates, each on
    // the paid lines of its own month.
    Currency inss, cnae, terc, semDes, pbm, reon;
    PercentuaisDoMes(mes, inss, cnae, terc, semDes, pbm, reon);
    // This is a reference into the simulation, so the results must be read before Libera and sim
    // are destroyed at the end of the method.
    const TPerAqui &simulado = sim->PeriodoAquisitivo();
    for (int i = 0; i < simulado.RefCount(); ++i) {
        const TRefFerias &r = simulado.GetRefFerias(i);
        const int m = r.FRefFerias;
        if (m > FReferencia)
            continue;
        // Here FLFerPagoMes is part of the list, unlike in pCarregaFeriasPagasBases: the caller
        // saw this vacation as month 0 and put nothing on the month's line for it.
        std::vector<TLinhaProvisaoFerias *> linhas = {FLFerPago};
        if (m < FReferencia)
            linhas.push_back(FLFerPagoAnt);
        if (m < FRefPrimeiraProvisao)
            linhas.push_back(FLFerPagoAntesPrimeiraProvisao);
        if (m == FReferencia)
            linhas.push_back(FLFerPagoMes);
        for (TLinhaProvisaoFerias *l : linhas) {
            if (!l)
                continue;
            // The month's items count as the stored months' items do: the vacation enjoyed, sold and in
            // double, and their thirds.
            for (int k = 0; r.FData && k < r.FData->Count(); ++k) {
                const TVerbaCalc &v = *r.FData->GetItem(k);
                const int tipo = v.GetTipoCodVer();
                const TParcelaPaga parcela = ParcelaVerbaFerias(v.ClaVerNivel(0), tipo);
                // Vacation needs no sign because ParcelaVerbaFerias returns it for earnings alone.
                // One third may be a deduction, which is subtracted, and an item of another type
                // adds 0.
                SomaParcela(l, parcela, parcela == TParcelaPaga::Ferias ? v.wValor : ComSinal(v.wValor, tipo));
            }
            l->FFGTS += r.FValorFGTS;
            EncargosCalculados(*l, r.FBaseINSS, semDes, pbm, reon, terc, cnae);
        }
    }
}

// Completes the lines whose FGTS and charges pCarregaFeriasPagasBases filled, adding to the
// vacation and one third that pPagoRescisao may already have left there.
void TCalcProvisaoFer::pCarregaVerbasPagas() {
    if (!FDAOVerbasRFePagas || !FDadosProvisao)
        return;
    TVerbaRFEMGR &v = *FDAOVerbasRFePagas;
    const TDateTime inicio = FDadosProvisao->GetIniPerAquis();
    if (!v.SearchKey("BDCODEMP;BDCODCOL;BDINIPERAQUISFE", {Variant(FCodEmp), Variant(FCodCol), Variant(inicio)}))
        return;
    for (; !v.Eof() && v.FN("BDCODEMP").AsInteger() == FCodEmp && v.FN("BDCODCOL").AsInteger() == FCodCol &&
           v.FN("BDINIPERAQUISFE").AsDateTime() == inicio;
         v.Next()) {
        // Items without a payroll month belong to vacations that SimulaFeriasSemReferencia has
        // already counted from its own result; adding them here would count them twice.
        if (v.RefFeriasIsNull())
            continue;
        const int y = v.FN("BDREFFE").AsInteger();
        if (y > FReferencia)
            continue;
        const int tipo = v.FN("BDTIPOCODVER").AsInteger();
        const TParcelaPaga parcela = ParcelaVerbaFerias(v.FN("BDCLAVER").AsString(), tipo);
        if (parcela == TParcelaPaga::Nenhuma)
            continue;
        const Currency valor = parcela == TParcelaPaga::Ferias ? Currency::FromDouble(v.FN("BDVALVRFE").AsFloat())
                                                               : ComSinal(Currency::FromDouble(v.FN("BDVALVRFE").AsFloat()), tipo);
        // Each accepted item enters the total once and exactly one of the month's line or the
        // earlier months' line, so those two together explain what this method adds to FLFerPago.
        // The line for payments before the first provision repeats part of them and must not be
        // added to the total.
        SomaParcela(FLFerPago, parcela, valor);
        SomaParcela(y == FReferencia ? FLFerPagoMes : FLFerPagoAnt, parcela, valor);
        if (y < FRefPrimeiraProvisao)
            SomaParcela(FLFerPagoAntesPrimeiraProvisao, parcela, valor);
    }
}

} // namespace folha
