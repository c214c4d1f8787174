/*
 * Turns one employee's complementary payroll into the rows and amounts that accounting posts. A
 * fresh calculation arrives through LinhaCalculoComplementar and VerbasComValor, a stored one
 * through LeLinhasComplementarOnline, and both paths give the same row and item types.
 * ConfLiquidoComplementar and FGTSComplementar then work from that row and a date, so its
 * dismissal, transfer and GRRF fields must be filled before either is called.
 */
#include "payroll/complementary/uContabilizaFolhaComplementar.h"

#include "engine/uCalculo.h"
#include "foundation/uUtil_Folha_Bases.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

TLinhaCalculoOnline LinhaCalculoComplementar(TCalculo &calc, const TResultadoFolhaComplementar &r) {
    TLinhaCalculoOnline rc;
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.NomeCol = calc.GetNOMCOL();
    rc.Referencia = r.RefFolhaNormal ? r.RefFolhaNormal : calc.FReferencia;
    rc.Classe = r.Classe;
    rc.PlanoCC = r.PlanoCC;
    rc.Liquido = r.Calculo.Liquido;
    rc.DataRescisao = r.DataRescisao;
    rc.DemitidoNoMes = r.Calculo.DemitidoNoMes;
    rc.Transferido = r.Transferido;
    rc.TipoGRRF = r.TipoGRRF;
    rc.PercMulta40 = r.PercMulta40;
    rc.PercMulta10 = r.PercMulta10;
    // FGTS on the indemnified 13th moves from the 13th to the month: ValFGTS 100, ValFGTS13 50 and
    // ValFGTS13Ind 20 give 120 for the month and 30 for the 13th, still 150 in all.
    rc.FGTSMes = r.Calculo.ValFGTS + r.Calculo.ValFGTS13Ind;
    rc.FGTSFerias = Currency();
    rc.FGTS13 = r.Calculo.ValFGTS13 - r.Calculo.ValFGTS13Ind;
    if (rc.FGTS13 < Currency())
        rc.FGTS13 = Currency();
    return rc;
}

std::vector<TLinhaVerbaOnline> VerbasComValor(TCalculo &calc) {
    return LinhasVerbasComValorOnline(*calc.FVerbas, false);
}

const TConf_Online_Lista *ConfLiquidoComplementar(TCONF_CONTAS_ONLINEMGR &prConfiguracao, const TLinhaCalculoOnline &rc,
                                                  TDateTime prData) {
    const std::string classe = std::to_string(rc.Classe);
    if (!rc.DemitidoNoMes)
        return prConfiguracao.getConfiguracao("LIQFC(" + classe + ")", prData, tcoSalario, "");
    const TConf_Online_Lista *conf = nullptr;
    if (rc.Transferido)
        conf = prConfiguracao.getConfiguracao("LIQTRANS(" + classe + ")", prData, tcoSalario, "");
    if (!conf)
        conf = prConfiguracao.getConfiguracao("LIQRESC(" + classe + ")", prData, tcoSalario, "");
    return conf;
}

// Without a dismissal the 13th's line appears only when positive; the dismissal branches give the
// month's and the 13th's lines even at zero.
std::vector<TFGTSComplementar> FGTSComplementar(const TLinhaCalculoOnline &rc, TDateTime prData) {
    if (!rc.DemitidoNoMes) {
        std::vector<TFGTSComplementar> f{{"FGTSFNSEFIP", tcoFGTSSEFIP, "Folha complementar", rc.FGTSMes}};
        if (rc.FGTS13 > Currency())
            f.push_back({"FGTSC13SEFIP", tcoFGTSSEFIP, "complemento 13º salário na folha", rc.FGTS13});
        return f;
    }
    if (rc.TipoGRRF != 1 && rc.TipoGRRF != 2)
        return {{"FGTSFNRESCSEFIP", tcoFGTSSEFIP, "(Rescisão) folha complementar", rc.FGTSMes},
                {"FGTS13RESCSEFIP", tcoFGTSSEFIP, "(Rescisão) 13º rescisão complementar", rc.FGTS13}};
    // Collected by GRRF: the termination fines on the month's deposits first.
    std::vector<TFGTSComplementar> f;
    TBasesResc bases;
    // Both fines share one base, the month plus the 13th: 120 and 30 give 150. The rates are set
    // before the totals are asked for.
    bases.FGTSMesRescisao = rc.FGTSMes + rc.FGTS13;
    bases.PercentualMulta40 = rc.PercMulta40;
    bases.PercentualMulta10 = rc.PercMulta10;
    // The 10 % fine is nested here, so it is posted only beside the 40 % one, and a 201912 payroll
    // paid in 202001 has none.
    if (rc.PercMulta40 > Currency()) {
        f.push_back({"MULTA40", tcoFGTSGRRF, "multa rescisória " + rc.PercMulta40.ToString(2) + "% complementar",
                     bases.GetTotalFGTS40()});
        // The 10 % fine ended with 2019.
        if (rc.PercMulta10 > Currency() && rc.Referencia < 202001 && prData.Referencia() < 202001)
            f.push_back({"MULTA10", tcoFGTSGRRF, "multa rescisória " + rc.PercMulta10.ToString(2) + "% complementar",
                         bases.GetTotalFGTS10()});
    }
    f.push_back({"FGTSFNGRRF", tcoFGTSGRRF, "folha complementar (GRRF)", rc.FGTSMes});
    f.push_back({"FGTS13RESCGRRF", tcoFGTSGRRF, "13º salário rescisão complementar (GRRF)", rc.FGTS13});
    return f;
}

void LeLinhasComplementarOnline(TDAOFactory &prRC, TDAOFactory &prRCV, TLinhaCalculoOnline &prLinha,
                                std::vector<TLinhaVerbaOnline> &prVerbas) {
    // Clears what the previous employee left in the row; the fields read below come after
    // LeLinhaCalculoOnline so that their values prevail.
    prLinha = TLinhaCalculoOnline();
    LeLinhaCalculoOnline(prRC, prLinha);
    prLinha.PercMulta40 = prRC.FN("BDPERCMULTAFGTS").AsCurrency();
    prLinha.PercMulta10 = prRC.FN("BDPERCMULTAFGTSCS").AsCurrency();
    prLinha.FGTSMes = prRC.FN("bdvalorfgts").AsCurrency();
    prLinha.FGTS13 = prRC.FN("bdvalorfgts13").AsCurrency();
    if (prLinha.FGTS13 < Currency())
        prLinha.FGTS13 = Currency();

    prVerbas.clear();
    // Walks prRCV to its end and leaves it there, whereas prRC is read at the row where the caller
    // positioned it.
    for (prRCV.First(); !prRCV.Eof(); prRCV.Next())
        if (!prRCV.FN("bdvalor").AsCurrency().IsZero())
            prVerbas.push_back({prRCV.FN("bdcodver").AsInteger(), prRCV.FN("bdtipver").AsInteger(),
                                prRCV.FN("BDDESCVER").AsString(), prRCV.FN("BDCLASSVER").AsString(),
                                prRCV.FN("bdvalor").AsCurrency()});
}

} // namespace folha
