#pragma once
// The sharing of an employee's 13th-salary provision among the cost centres where the employee worked in
// the month, in proportion to the time of each allocation row of the payroll preparation: the split lines
// the provision's manager posts and stores as its detail rows. The shares of every amount add up exactly
// to the line's amount (the last share takes what is left).
#include "foundation/uClasses_Folha_Provisao.h"
#include "foundation/uFolhaRecords.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <vector>

namespace folha {

class TComponent;

//! Splits every line of a provision (13th salary or vacation) among the employee's rows of prPrepFN
//! (columns BDCODEMP, BDCODCOL, BDTEMPO, BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDORDEM); the
//! provision's cost centre becomes the last row's. Without rows, one share of everything with no cost
//! centre. The last share takes what the others left, so the shares add up to the line exactly.
template <class TDados> void RateiaLinhasProvisao(TDAOFactory *prPrepFN, int prEmp, int prCol, TDados &d) {
    const auto inteiro = [](TDAOFactory &r, const char *c) { return r.FN(c).IsNull() ? 0 : r.FN(c).AsInteger(); };
    std::vector<TDadosRateioProv> partes;
    int total = 0;
    ParaCadaLinhaDoColaborador(prPrepFN, prEmp, prCol, [&](TDAOFactory &r) {
        TDadosRateioProv p;
        p.FProp = inteiro(r, "BDTEMPO");
        p.FChaveHistorico = inteiro(r, "BDORDEM");
        p.FClassiCC = r.FN("BDCTALON").AsString();
        p.FCodCC = inteiro(r, "BDCODTPCC");
        p.FNomeCC = r.FN("BDNOMCTA").AsString();
        total += p.FProp;
        partes.push_back(p);
        d.FPlanoCC = inteiro(r, "BDCODCENTRO");
        d.FCodTPCC = inteiro(r, "BDCODTPCC");
    });
    if (partes.empty()) {
        partes.push_back({1, 0, "", 0, ""});
        total = 1;
    }
    const Currency cTotal = Currency::FromUnits(total);
    for (int i = 0; i < d.Count(); ++i) {
        const auto &linha = *d.Items(i);
        std::remove_cvref_t<decltype(linha)> resto(linha.FTipoLinha);
        linha.Assign(resto);
        for (size_t p = 0; p < partes.size(); ++p) {
            auto *r = d.AddRateio(linha.FTipoLinha);
            if (p + 1 < partes.size()) {
                linha.Assign(*r);
                r->CalcProp(cTotal, Currency::FromUnits(partes[p].FProp));
                resto.Sub(*r);
            } else
                resto.Assign(*r);
            r->FOrdemHistorico = partes[p].FChaveHistorico;
            r->FClassificacaoCC = partes[p].FClassiCC;
            r->FCodCC = partes[p].FCodCC;
            r->FNomeCC = partes[p].FNomeCC;
        }
    }
}

class TRateioProvisao13 {
public:
    //! Splits every line of prDados among the employee's rows of prPrepFN (columns BDCODEMP, BDCODCOL,
    //! BDTEMPO, BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDORDEM); the provision's cost centre becomes
    //! the last row's. Without rows, one share of everything with no cost centre.
    static void CalulaRateioProvisao(TDAOFactory *prPrepFN, int prEmp, int prCol, TDadosProvisao13 &prDados);
    //! The provision of an employee's month rebuilt from its stored rows (header data from the first, one
    //! line per row, no split lines); false when the month has none.
    static bool CarregaProvisaoGravada(TComponent *prOwner, int prEmp, int prCol, int prRef,
                                       TDadosProvisao13 &prDados);
};

} // namespace folha
