// What was paid against the 13th-salary provision: the advances and the 13th payroll of the year
// (with the charges that go with them, from the individual GPS values when the GPS was issued) and the
// 13th paid at a termination. Each payment goes to the paid lines of the year (not after the provision's
// month) and, when paid in the provision's month, to the month's lines.
#include "engine/uCalculo.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/vacation/uCalcProvisao13.h"
#include "foundation/uFichaRaisMGR.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uRescisaoMGR.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

namespace folha {

namespace {

//! base × rate / 100, held as money (four decimals): what a charge is cut from.
Currency PercPagos13(Currency prBase, double prPerc) { return Currency::FromDouble(prBase.ToDouble() * prPerc / 100.0); }
//! A charge: base × rate / 100 cut to the cent.
Currency EncargoPagos13(Currency prBase, double prPerc) { return Corta(PercPagos13(prBase, prPerc), 2); }
Currency EncargoPagos13(Currency prBase, Currency prPerc) { return EncargoPagos13(prBase, prPerc.ToDouble()); }

const Currency kCentavo = Currency::FromRaw(100);

//! A paid line of the year or of the month and the line of the payment's kind beside it: every amount
//! found goes to both.
struct TParPagos13 {
    TLinhaProvisao13 *FGeral;
    TLinhaProvisao13 *FTipo;
    template <class F> void Cada(F &&prFaz) const {
        for (TLinhaProvisao13 *l : {FGeral, FTipo})
            if (l)
                prFaz(*l);
    }
};

bool ComecaPagos13(const std::string &prTexto, std::initializer_list<const char *> prPrefixos) {
    for (const char *p : prPrefixos)
        if (prTexto.rfind(p, 0) == 0)
            return true;
    return false;
}

//! A column of the current row as money; 0 when the data set has no such column.
Currency ColunaPagos13(TDAOFactory &prDados, const char *prColuna) {
    return prDados.FindField(prColuna) >= 0 ? prDados.FN(prColuna).AsCurrency() : Currency();
}

//! The FGTS of the 13th paid at a termination, from the 13th amount and the FGTS bases of the other
//! items (normal, situations, indemnities), at the contract's percentage P. With the base not corrected
//! (the termination's GRRF was issued in the month) the 13th and the other bases are cut apart;
//! otherwise once together. The FGTS of the normal and indemnity bases, which the payroll deposits
//! apart, is then taken out.
Currency FGTSRescisaoPagos13(Currency prDTSalario, Currency prNormal, Currency prSituacao, Currency prIndenizado,
                             bool prBaseNaoCorrigida, Currency prPerc) {
    if (prNormal < Currency())
        prNormal = Currency();
    Currency fgts;
    if (prBaseNaoCorrigida)
        fgts = EncargoPagos13(prDTSalario, prPerc) + EncargoPagos13(prSituacao + prIndenizado + prNormal, prPerc);
    else
        fgts = EncargoPagos13(prDTSalario + prSituacao + prIndenizado + prNormal, prPerc);
    const Currency ind = prIndenizado > Currency() ? EncargoPagos13(prIndenizado, prPerc) : Currency();
    Currency normal = prNormal > Currency() ? EncargoPagos13(prNormal, prPerc) : Currency();
    const Currency juntos = EncargoPagos13(prNormal + prIndenizado, prPerc);
    if (juntos > normal + ind)
        normal = juntos - ind;
    return fgts - normal - ind;
}

//! Whether the employee has an advance-bearing pay item that pays PIS in the month: his first included
//! item of the salary classes, when that item's mirror of the 13th advance (calculation kind 3) has PIS
//! incidence in a version not after the month.
bool TemVerbaPISAdiantamentoPagos13(int prEmp, int prCol, int prRef) {
    TSQLMGR::Emprestimo q;
    q->CommandText(" select first 1 VERB.BDCODVER  from QRH_BASE_TVERBAS VERB  join QRHF_EMP_TVSCOL SCOL on "
                   "(SCOL.BDCODEMP = ? and SCOL.BDCODCOL = ? and SCOL.BDCODVER = VERB.BDCODVER)  where "
                   "(VERB.BDCLAVER starting with '0.001.0') or (VERB.BDCLAVER starting with '0.001.1') or "
                   "(VERB.BDCLAVER starting with '0.001.2')  order by VERB.BDCLAVER ",
                   {Variant(prEmp), Variant(prCol)});
    if (q->IsEmpty())
        return false;
    const int verba = q->FN("BDCODVER").AsInteger();
    q->CommandText(" select first 1 ESPVER.BDCODVER from QRH_BASE_TCALCVESP ESPVER  join QRH_BASE_TVERBAS_REF VERREF "
                   "on (VERREF.BDCODVER = ESPVER.BDCODVERCVE and VERREF.BDREFVER <= ? and VERREF.BDPISVER = 'TRUE')  "
                   "where ESPVER.BDCODCTP = 3 and  ESPVER.BDCODCIT = 1 and  ESPVER.BDCODVER = ?",
                   {Variant(prRef), Variant(verba)});
    return !q->IsEmpty();
}

} // namespace

// --- advance --------------------------------------------------------------------------------------------

void TCalcProvisao13::pPagoMesAd13(bool /*prCC*/, Currency /*prTempoTotal*/, Currency &prValAd13) {
    FL13PagoAd13 = nullptr;
    FL13PagoMesAd13 = nullptr;
    const Currency percPIS = FDAOEmp ? FDAOEmp->GetPercPIS() : Currency();
    const auto linhaAno = [&]() {
        if (!FL13PagoAd13)
            FL13PagoAd13 = FDadosProvisao13->Add(TTipoProvisao13::tp13PagoAd13);
        return TParPagos13{FL13Pago, FL13PagoAd13};
    };
    const auto linhaMes = [&]() {
        if (!FL13PagoMesAd13)
            FL13PagoMesAd13 = FDadosProvisao13->Add(TTipoProvisao13::tp13PagoMesAd13);
        return TParPagos13{FL13PagoMes, FL13PagoMesAd13};
    };

    bool temAdiantamento = false;
    if (FDAOAd13Salario && !FDAOAd13Salario->IsEmpty() &&
        FDAOAd13Salario->SearchKey("BDCODEMP;BDCODCOL;BDANOA13",
                                   {Variant(FCodEmp), Variant(FCodCol), Variant(FAnoCalc)})) {
        temAdiantamento = true;
        TAd13SalarioMGR &a = *FDAOAd13Salario;
        std::set<int> meses; // an advance stored twice for a month counts once
        for (; !a.Eof() && a.FN("BDCODEMP").AsInteger() == FCodEmp && a.FN("BDCODCOL").AsInteger() == FCodCol;
             a.Next()) {
            if (a.FN("BDANOA13").AsInteger() != FAnoCalc)
                continue;
            const int ref = a.FN("BDREFA13").AsInteger();
            if (!meses.insert(ref).second)
                continue;
            const Currency valor = a.FN("BDVALA13").AsCurrency() - ColunaPagos13(a, "BDARREPROVA13") -
                                   ColunaPagos13(a, "BDARREDESCA13");
            const Currency fgts = ColunaPagos13(a, "BDFGTSA13");
            const Currency basePIS = ColunaPagos13(a, "BDBASEPISA13");
            // The advance's PIS is 1 % of its base; the company's own rate only says whether it pays PIS.
            const Currency pis = basePIS != Currency() && percPIS > Currency() ? EncargoPagos13(basePIS, 1.0) : Currency();
            const auto soma = [&](TLinhaProvisao13 &l) {
                l.FDTSalario = l.FDTSalario + valor;
                l.FFGTS = l.FFGTS + fgts;
                l.FPIS = l.FPIS + pis;
            };
            if (ref <= FReferencia) {
                const TParPagos13 ano = linhaAno();
                if (a.FindField("BDTRANSFERIDO") >= 0)
                    FL13PagoAd13->FTransferido = a.FN("BDTRANSFERIDO").AsInteger();
                ano.Cada(soma);
                prValAd13 = prValAd13 + valor;
            }
            if (ref == FReferencia)
                linhaMes().Cada(soma);
        }
    }
    if (temAdiantamento || !FDAOAd13FichaRais)
        return;

    // No advance record: the advance of the RAIS record, with its FGTS at the contract's rate.
    const Currency percFGTS = FDaoCalculoProvisao ? FDaoCalculoProvisao->GetPercFGTS() : Currency();
    int temPIS = -1; // asked once, when a RAIS advance is found
    const Currency fgtsAnoAntes = FL13Pago ? FL13Pago->FFGTS : Currency();
    const Currency fgtsMesAntes = FL13PagoMes ? FL13PagoMes->FFGTS : Currency();
    Currency raisAno, raisMes;
    ParaCadaLinhaDoColaborador(FDAOAd13FichaRais, FCodEmp, FCodCol, [&](TDAOFactory &r) {
        const int ref = r.FN("BDREF").AsInteger();
        if (ref / 100 != FAnoCalc)
            return;
        const Currency valor = r.FN("BDBA13").AsCurrency();
        if (temPIS < 0)
            temPIS = percPIS > Currency() && TemVerbaPISAdiantamentoPagos13(FCodEmp, FCodCol, FReferencia) ? 1 : 0;
        const Currency pis = temPIS == 1 ? EncargoPagos13(valor, 1.0) : Currency();
        const auto soma = [&](TLinhaProvisao13 &l) {
            l.FDTSalario = l.FDTSalario + valor;
            l.FPIS = l.FPIS + pis;
        };
        if (ref <= FReferencia) {
            linhaAno().Cada(soma);
            raisAno = raisAno + valor;
            prValAd13 = prValAd13 + valor;
        }
        if (ref == FReferencia) {
            linhaMes().Cada(soma);
            raisMes = raisMes + valor;
        }
    });
    // The FGTS of the advance lines is that of their whole amount; the year's and the month's paid lines
    // keep the FGTS they already held (a termination's) and add that of the RAIS advances.
    if (FL13PagoAd13) {
        FL13PagoAd13->FFGTS = EncargoPagos13(FL13PagoAd13->FDTSalario, percFGTS);
        if (FL13Pago)
            FL13Pago->FFGTS = fgtsAnoAntes + EncargoPagos13(raisAno, percFGTS);
    }
    if (FL13PagoMesAd13) {
        FL13PagoMesAd13->FFGTS = EncargoPagos13(FL13PagoMesAd13->FDTSalario, percFGTS);
        if (FL13PagoMes)
            FL13PagoMes->FFGTS = fgtsMesAntes + EncargoPagos13(raisMes, percFGTS);
    }
}

// --- 13th payroll -----------------------------------------------------------------------------------------

void TCalcProvisao13::pPagoMes13(bool /*prCC*/, Currency /*prTempoTotal*/, Currency &prValAd13) {
    if (!FDAO13Salario || FDAO13Salario->IsEmpty() ||
        !FDAO13Salario->SearchKey("BDCODEMP;BDCODCOL;BDANO13", {Variant(FCodEmp), Variant(FCodCol), Variant(FAnoCalc)}))
        return;
    FL13Pago13Sal = nullptr;
    FL13PagoMes13Sal = nullptr;
    const Currency percPIS = FDAOEmp ? FDAOEmp->GetPercPIS() : Currency();

    // The parts of the year's 13th paid by social security (maternity, work accident, sickness aid) are
    // not the employer's payment. A year without a situation row has no such part.
    Currency partesSit;
    if (FDAO13SalarioSit && !FDAO13SalarioSit->IsEmpty() &&
        FDAO13SalarioSit->SearchKey("BDCODEMP;BDCODCOL;BDANO13",
                                    {Variant(FCodEmp), Variant(FCodCol), Variant(FAnoCalc)}))
        partesSit = ColunaPagos13(*FDAO13SalarioSit, "bdbsalmat13") + ColunaPagos13(*FDAO13SalarioSit, "bdbacitrab13") +
                    ColunaPagos13(*FDAO13SalarioSit, "bdbauxdoe13");

    // The FGTS of the advances counted above was deposited with them. The 13th takes the FGTS of the
    // advances stored in the year off its own deposit, so its record is already December's deposit; a 13th
    // whose FGTS is that of the whole 13th (an advance known from the RAIS record alone, or a base that
    // takes the advance in) deposits only the rest, so the advance's FGTS leaves it once. Counting it
    // again would show the advance's FGTS paid twice in December.
    const bool adiantamentoGravado = FDAOAd13Salario && !FDAOAd13Salario->IsEmpty() &&
                                     FDAOAd13Salario->SearchKey("BDCODEMP;BDCODCOL;BDANOA13",
                                                                {Variant(FCodEmp), Variant(FCodCol), Variant(FAnoCalc)});
    Currency fgtsAdiantamento = FL13PagoAd13 && !adiantamentoGravado ? FL13PagoAd13->FFGTS : Currency();

    T13SalarioMGR &s = *FDAO13Salario;
    for (; !s.Eof() && s.FN("BDCODEMP").AsInteger() == FCodEmp && s.FN("BDCODCOL").AsInteger() == FCodCol; s.Next()) {
        if (s.FN("BDANO13").AsInteger() != FAnoCalc)
            continue;
        const int ref = s.FN("BDREF13").AsInteger();
        const Currency pago = s.FN("BDVAL13").AsCurrency() - partesSit - prValAd13;
        Currency fgts = ColunaPagos13(s, "BDFGTS13");
        const Currency baseFGTS = ColunaPagos13(s, "BDBASEFGTS13");
        const bool baseSemAdiantamento =
            baseFGTS > Currency() && baseFGTS + prValAd13 <= s.FN("BDVAL13").AsCurrency() + kCentavo;
        if (fgtsAdiantamento > Currency() && fgts > Currency() && !baseSemAdiantamento) {
            const Currency descontado = std::min(fgts, fgtsAdiantamento);
            fgts = fgts - descontado;
            fgtsAdiantamento = fgtsAdiantamento - descontado;
        }
        Currency baseINSS = ColunaPagos13(s, "BDBASEINSS13");
        if (!FGPSVerbaMaternidade)
            baseINSS = baseINSS - ColunaPagos13(s, "BDSALMATEMP13");
        const Currency baseRATAPO = ColunaPagos13(s, "BDBRATAPO13");
        const Currency pis = EncargoPagos13(ColunaPagos13(s, "BDBASEPIS13"), percPIS);

        // The charges of the row on a set of lines: from the GPS issued for the 13th's month when there is
        // one, else computed, each raised by a cent when the run's charges fall behind the charge on the
        // run's whole base.
        const auto encargos = [&](TParPagos13 prPar, bool prMes) {
            const auto soma = [&](Currency TEncargosProvisao::*prCampo, Currency prValor) {
                prPar.Cada([&](TLinhaProvisao13 &l) { l.*prCampo = l.*prCampo + prValor; });
            };
            soma(&TEncargosProvisao::FPIS, pis);
            if (FDAOGPSIND && !FDAOGPSIND->IsEmpty() &&
                FDAOGPSIND->SearchKey("BDCODEMP;BDCODCOL;BDREFERENCIA", {Variant(FCodEmp), Variant(FCodCol), Variant(ref)})) {
                for (TSQLMGR &g = *FDAOGPSIND; !g.Eof() && g.FN("BDCODEMP").AsInteger() == FCodEmp &&
                                               g.FN("BDCODCOL").AsInteger() == FCodCol &&
                                               g.FN("BDREFERENCIA").AsInteger() == FReferencia;
                     g.Next())
                    prPar.Cada([&](TLinhaProvisao13 &l) {
                        TLinhaProvisao13 *p = &l;
                        pSomaInssPago(p, "13", "");
                    });
                return;
            }
            const auto comCentavo = [&](Currency prValor, Currency prParcial, Currency prTotal) {
                return Corta(prTotal, 2) > Corta(prParcial, 2) ? prValor + kCentavo : prValor;
            };
            soma(&TEncargosProvisao::FTERC_FPAS,
                 comCentavo(EncargoPagos13(baseINSS, FPTercEmp), PercPagos13(baseINSS, FPTercEmp) + FValTercTotal,
                            PercPagos13(baseINSS + FBaseTercTotal, FPTercEmp)));
            soma(&TEncargosProvisao::FCNAE_RAT,
                 comCentavo(EncargoPagos13(baseINSS, FPCNAEEmp), PercPagos13(baseINSS, FPCNAEEmp) + FValRATTotal,
                            PercPagos13(baseINSS + FBaseRATTotal, FPCNAEEmp)));
            // In the month, a 13th without its own special-retirement base takes its INSS base.
            const Currency baseApo =
                prMes && baseRATAPO == Currency() && FPercRATAposent > 0 ? baseINSS : baseRATAPO;
            soma(&TEncargosProvisao::FRATAPO,
                 comCentavo(EncargoPagos13(baseApo, FPercRATAposent),
                            PercPagos13(baseRATAPO, FPercRATAposent) + FValRATAPOTotal,
                            PercPagos13(baseRATAPO + FBaseRATAPOTotal, FPercRATAposent)));

            // Employer INSS: the part under the payroll relief at the relieved rate, the rest at the full one.
            const bool mesmaBase = baseINSS == FBaseINSSN + FBaseINSSPBM;
            if (FDCTFWEB && (mesmaBase || !prMes)) {
                soma(&TEncargosProvisao::FINSS,
                     CalculaINSS(mesmaBase ? FBaseINSSN : baseINSS, Currency::FromDouble(FPINSSEmpOriginal), FPercPBMAnt));
                return;
            }
            const auto reducao = [&](Currency prBasePBM) {
                return prBasePBM > Currency() ? CortaJOV(PercPagos13(prBasePBM, FPINSSE - FPINSSEmp), 2) : Currency();
            };
            const Currency normal = mesmaBase ? FBaseINSSN : baseINSS - FBaseINSSPBM;
            const Currency red = reducao(FBaseINSSPBM);
            Currency inss =
                Corta(PercPagos13(normal, FPINSSE) + PercPagos13(FBaseINSSPBM, FPINSSE) - red, 2);
            if (!FDCTFWEB) {
                const Currency basePBMTotal = FBaseINSSPBMTotal + FBaseINSSPBM;
                inss = comCentavo(inss,
                                  PercPagos13(FBaseINSSN, FPINSSE) + PercPagos13(FBaseINSSPBM, FPINSSE) - red +
                                      FValINSSTotal,
                                  PercPagos13(FBaseINSSNTotal + FBaseINSSN, FPINSSE) +
                                      PercPagos13(basePBMTotal, FPINSSE) - reducao(basePBMTotal));
            }
            soma(&TEncargosProvisao::FINSS, inss);
        };
        const auto somaPago = [&](TLinhaProvisao13 &l) {
            l.FDTSalario = l.FDTSalario + pago;
            l.FFGTS = l.FFGTS + fgts;
        };

        if (ref <= FReferencia) {
            if (!FL13Pago13Sal)
                FL13Pago13Sal = FDadosProvisao13->Add(TTipoProvisao13::tp13Pago13Sal);
            const TParPagos13 ano{FL13Pago, FL13Pago13Sal};
            ano.Cada(somaPago);
            encargos(ano, false);
        }
        // In December the 13th is due: what the provision still holds is written off against it.
        if (FReferencia % 100 == 12)
            FCalcAcertoPagamento = true;
        if (ref == FReferencia) {
            if (!FL13PagoMes13Sal)
                FL13PagoMes13Sal = FDadosProvisao13->Add(TTipoProvisao13::tp13PagoMes13Sal);
            const TParPagos13 mes{FL13PagoMes, FL13PagoMes13Sal};
            mes.Cada(somaPago);
            encargos(mes, true);
        }

        FBaseINSSNTotal = FBaseINSSNTotal + FBaseINSSN;
        FBaseINSSPBMTotal = FBaseINSSPBMTotal + FBaseINSSPBM;
        FValINSSTotal = FValINSSTotal + ValorProvisao13(FL13Pago, "INSS");
        FBaseTercTotal = FBaseTercTotal + baseINSS;
        FBaseRATTotal = FBaseRATTotal + baseINSS;
        FValTercTotal = FValTercTotal + ValorProvisao13(FL13PagoMes, "TERC_FPAS");
        FValRATTotal = FValRATTotal + ValorProvisao13(FL13PagoMes, "CNAE_RAT");
        FBaseRATAPOTotal = FBaseRATAPOTotal + baseRATAPO;
        FValRATAPOTotal = FValRATAPOTotal + ValorProvisao13(FL13PagoMes, "RATAPO");
    }
}

void TCalcProvisao13::pSomaInssPago(TLinhaProvisao13 *&prClasse, const std::string &prCompNomeCampo,
                                    const std::string &prCampoDiminuir) {
    if (!prClasse || !FDAOGPSIND)
        return;
    const auto coluna = [&](const std::string &prRadical) {
        Currency v = FDAOGPSIND->FN(prRadical + prCompNomeCampo).AsCurrency();
        if (!prCampoDiminuir.empty())
            v = v - FDAOGPSIND->FN(prRadical + prCampoDiminuir).AsCurrency();
        return v;
    };
    prClasse->FINSS = prClasse->FINSS + coluna("bdinss") - coluna("bdinsspbm");
    prClasse->FTERC_FPAS = prClasse->FTERC_FPAS + coluna("bdterc");
    prClasse->FCNAE_RAT = prClasse->FCNAE_RAT + coluna("bdrat");
    prClasse->FRATAPO = prClasse->FRATAPO + coluna("bdratapo");
}

// --- termination ------------------------------------------------------------------------------------------

void TCalcProvisao13::pPagoRescisao(int & /*prM13Prop*/, TDateTime prDataTransf) {
    FL13PagoRescisao = nullptr;
    FL13PagoMesRescisao = nullptr;
    if (!FDAORescisaoProv || FDAORescisaoProv->IsEmpty() || !FDAORescisaoProv->SearchCol(FCodEmp, FCodCol)) {
        // A termination of the month not calculated yet: the payment adjustment writes the provision off.
        if (FDAORescisaoSemCalc && !FDAORescisaoSemCalc->IsEmpty() && FDAORescisaoSemCalc->SearchCol(FCodEmp, FCodCol) &&
            FDAORescisaoSemCalc->FN("REFRESCISAO").AsInteger() == FReferencia)
            FCalcAcPgtoSemCalcResc = true;
        return;
    }
    TRescisaoMGR &r = *FDAORescisaoProv;
    if (r.FN("BDTIPOMOV").AsInteger() == 1)
        FDtTrans = prDataTransf;
    FL13PagoRescisao = FDadosProvisao13->Add(TTipoProvisao13::tp13PagoRescisao);
    FL13PagoMesRescisao = FDadosProvisao13->Add(TTipoProvisao13::tp13PagoMesRescisao);
    FCalcAcertoPagamento = true;
    FCalcAcPgtoSemCalcResc = true;

    // The bases of the whole termination ([0]) and of what was paid in the provision's month ([1]).
    struct TBases {
        Currency INSS, PIS, FGTSNormal, FGTSSituacao, FGTSIndenizado;
    } bases[2];
    bool baseNaoCorrigida = false;
    std::set<std::string> contadas; // an item stored twice with the same months, code and value counts once
    for (; !r.Eof() && r.GetCODEMP() == FCodEmp && r.GetCODCOL() == FCodCol; r.Next()) {
        const std::string cla = r.FN("BDCLAVER").AsString();
        const int tipo = r.FN("BDTIPOCODVER").AsInteger();
        const int refPgto = r.FN("BDREFPGTO").AsInteger();
        const Currency valor = r.FN("BDVALVFN").AsCurrency();
        const bool noMes = refPgto == FReferencia;
        if (ComecaPagos13(cla, {"7.050", "7.061.1", "7.061.0.1", "7.061.0.2"})) {
            const std::string chave = r.FN("BDREFFN").AsString() + "." + std::to_string(refPgto) + "." +
                                      r.FN("BDCODVER").AsString() + "." + valor.ToString(4);
            if (contadas.insert(chave).second && (tipo == 0 || tipo == 1)) {
                const Currency v = tipo == 0 ? valor : -valor;
                const bool inss = r.FN("BDINSSVER").AsInteger() == 3;
                const bool pis = tabela::TextoParaBool(r.FN("BDPISVER").AsString());
                for (int i = 0; i < (noMes ? 2 : 1); ++i) {
                    TLinhaProvisao13 *geral = i == 0 ? FL13Pago : FL13PagoMes;
                    TLinhaProvisao13 *tipoLinha = i == 0 ? FL13PagoRescisao : FL13PagoMesRescisao;
                    TParPagos13{geral, tipoLinha}.Cada([&](TLinhaProvisao13 &l) { l.FDTSalario = l.FDTSalario + v; });
                    if (inss)
                        bases[i].INSS = bases[i].INSS + v;
                    if (pis)
                        bases[i].PIS = bases[i].PIS + v;
                }
            }
        } else {
            const int fgts = r.FN("BDFGTSVER").AsInteger();
            const Currency v = tipo == 0 ? valor : -valor;
            for (int i = 0; i < (noMes ? 2 : 1); ++i) {
                if (fgts == 1)
                    bases[i].FGTSNormal = bases[i].FGTSNormal + v;
                else if (fgts == 3 && ComecaPagos13(cla, {"7.070", "7.080", "7.090", "7.170"}))
                    bases[i].FGTSSituacao = bases[i].FGTSSituacao + v;
                else if (fgts == 3)
                    bases[i].FGTSIndenizado = bases[i].FGTSIndenizado + v;
            }
        }
        const int grrf = r.FN("BDGRRFPRES").AsInteger();
        baseNaoCorrigida = r.FN("BDREFRESCISAO").AsInteger() == FReferencia && (grrf == 1 || grrf == 2);
    }

    const Currency percPIS = FDAOEmp ? FDAOEmp->GetPercPIS() : Currency();
    const Currency percFGTS = FDaoCalculoProvisao ? FDaoCalculoProvisao->GetPercFGTS() : Currency();
    const auto encargos = [&](const TBases &b, TLinhaProvisao13 *prGeral, TLinhaProvisao13 *prTipo) {
        TParPagos13{prGeral, prTipo}.Cada([&](TLinhaProvisao13 &l) {
            l.FINSS = CalculaINSS(b.INSS, Currency::FromDouble(FPINSSEmpOriginal), FPercPBM);
            l.FTERC_FPAS = EncargoPagos13(b.INSS, FPTercEmp);
            l.FCNAE_RAT = EncargoPagos13(b.INSS, FPCNAEEmp);
            l.FRATAPO = EncargoPagos13(b.INSS, FPercRATAposent);
        });
    };
    const auto fgts = [&](const TBases &b, TLinhaProvisao13 *prGeral, TLinhaProvisao13 *prTipo) {
        const Currency v = FGTSRescisaoPagos13(prGeral->FDTSalario, b.FGTSNormal, b.FGTSSituacao, b.FGTSIndenizado,
                                               baseNaoCorrigida, percFGTS);
        TParPagos13{prGeral, prTipo}.Cada([&](TLinhaProvisao13 &l) { l.FFGTS = v; });
    };
    const auto pis = [&](const TBases &b, TLinhaProvisao13 *prGeral, TLinhaProvisao13 *prTipo) {
        const Currency v = EncargoPagos13(b.PIS, percPIS);
        TParPagos13{prGeral, prTipo}.Cada([&](TLinhaProvisao13 &l) { l.FPIS = v; });
    };

    encargos(bases[0], FL13Pago, FL13PagoRescisao);
    pis(bases[0], FL13Pago, FL13PagoRescisao);
    fgts(bases[0], FL13Pago, FL13PagoRescisao);

    if (FL13PagoMes->Total() == Currency() && FL13Pago->FINSS == Currency() && bases[1].FGTSSituacao == Currency())
        return;
    encargos(bases[1], FL13PagoMes, FL13PagoMesRescisao);

    // The GPS of the month already issued for the 13th: a figure above the computed one is what was paid.
    if (FDAOGPS) {
        FDAOGPS->SetCompentencia(FReferencia);
        FDAOGPS->CommandText(
            "select DARF.BDCODEMP, DARF.BDCODIMP, DARF.BDREFERENCIA, SUM(GPS.BDVALFUNEMP13FN - GPS.BDVALFUNEMP13INDFN) "
            "BDINSSFUN, SUM(GPS.BDVALFPASEMP13FN - GPS.BDVALFPASEMP13INDFN) BDINSSFPAS, SUM(GPS.BDVALRATEMP13FN - "
            "GPS.BDVALRATEMP13INDFN) BDINSSRAT, SUM(GPS.BDVALRATAPOEMP13FN - GPS.BDVALRATAPOEMP13INDFN) BDINSSRATAPO, "
            "(BDVALSALEDUEMP13FN + BDVALINCRAEMP13FN + BDVALSENAIEMP13FN + BDVALSESIEMP13FN + BDVALSENACEMP13FN + "
            "BDVALSESCEMP13FN + BDVALSEBRAEEMP13FN +  BDVALDPCEMP13FN + BDVALFUNAEROEMP13FN + BDVALSENAREMP13FN + "
            "BDVALSESTEMP13FN + BDVALSENATEMP13FN + BDVALSESCOOPEMP13FN) BDINSSFPASNOVO, (BDVALSALEDUEMP13INDFN + "
            "BDVALINCRAEMP13INDFN + BDVALSENAIEMP13INDFN + BDVALSESIEMP13INDFN + BDVALSENACEMP13INDFN + "
            "BDVALSESCEMP13INDFN + BDVALSEBRAEEMP13INDFN +  BDVALDPCEMP13INDFN + BDVALFUNAEROEMP13INDFN + "
            "BDVALSENAREMP13INDFN + BDVALSESTEMP13INDFN + BDVALSENATEMP13INDFN + BDVALSESCOOPEMP13INDFN) "
            "BDINSSFPASNOVOIND,  sum(GPS.bdvalpbm13fn - gps.bdvalpbm13indfn) BDPBMFUN from TDARFPADRAO DARF join "
            "QRHF_EMP_GPS_IND GPS on (GPS.BDCODEMP = DARF.BDCODEMP and GPS.BDCHAVEDARF = DARF.BDCHAVEDARF) join "
            "TEMPRESAIMPOSTO IMP on (IMP.BDCODEMP = DARF.BDCODEMP and IMP.BDCODIMP = DARF.BDCODIMP and (SELECT "
            "CAST((TRIM(rdb$get_context('USER_SESSION', 'W_ANOMES'))) AS INTEGER) FROM rdb$database) >= IMP.BDREFEMP "
            "AND ((IMP.BDREFFIMIMP IS NULL) OR (IMP.BDREFFIMIMP = 0) OR (SELECT CAST((TRIM(rdb$get_context("
            "'USER_SESSION', 'W_ANOMES'))) AS INTEGER) FROM rdb$database) <= IMP.BDREFFIMIMP)) join TIMPOSTO IMPEMP "
            "on (IMP.BDCODIMP = IMPEMP.BDCODIMP) where DARF.BDCODEMP = ? and DARF.BDREFERENCIA = ? and "
            "IMPEMP.BDDOCARRECADACAO = 12 and GPS.BDCODCOL = ? group by DARF.BDCODEMP, DARF.BDCODIMP, "
            "DARF.BDREFERENCIA, BDINSSFPASNOVO, BDINSSFPASNOVOIND ",
            {Variant(FCodEmp), Variant(FReferencia), Variant(FCodCol)});
        if (!FDAOGPS->IsEmpty()) {
            TSQLMGR &g = *FDAOGPS;
            g.First();
            Currency terceiros = g.FN("BDINSSFPAS").AsCurrency();
            if (terceiros == Currency())
                terceiros = g.FN("BDINSSFPASNOVO").AsCurrency() - g.FN("BDINSSFPASNOVOIND").AsCurrency();
            const Currency inss = g.FN("BDINSSFUN").AsCurrency(), pbm = g.FN("BDPBMFUN").AsCurrency();
            const Currency rat = g.FN("BDINSSRAT").AsCurrency(), ratApo = g.FN("BDINSSRATAPO").AsCurrency();
            const bool maiorINSS = inss > FL13PagoMes->FINSS, maiorTerc = terceiros > FL13PagoMes->FTERC_FPAS;
            const bool maiorRAT = rat > FL13PagoMes->FCNAE_RAT, maiorApo = ratApo > FL13PagoMes->FRATAPO;
            TParPagos13{FL13PagoMes, FL13PagoMesRescisao}.Cada([&](TLinhaProvisao13 &l) {
                if (maiorINSS)
                    l.FINSS = inss - pbm;
                if (maiorTerc)
                    l.FTERC_FPAS = terceiros;
                if (maiorRAT)
                    l.FCNAE_RAT = rat;
                if (maiorApo)
                    l.FRATAPO = ratApo;
            });
        }
    }
    pis(bases[1], FL13PagoMes, FL13PagoMesRescisao);
    fgts(bases[1], FL13PagoMes, FL13PagoMesRescisao);

    // The year's termination lines keep what was paid before the provision's month.
    FL13Pago->Sub(*FL13PagoMes);
    FL13PagoRescisao->Sub(*FL13PagoMesRescisao);
}

} // namespace folha
