/*
 * Turns dotted payroll lines into numeric identities and accumulates income tax and alimony
 * figures in one IR detail write set. The two writers meet on the same rows, both storing BDORDEM
 * as 0. When the alimony writer runs first, it leaves a row that the tax writer later finds by its
 * IR kind and completes, so the kind given to both must agree.
 */
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupadoIRApoio.h"

#include "engine/uCalculo.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "platform/Rounding.h"

#include <utility>

namespace folha::agrupado_ir {

// Fields are filled in order and parsing stops at the last dot or after the fifth field, so
// missing or empty parts stay 0: "1.25.202403" gives Emp 1, Col 25, Ref 202403, RefFC 0, Ordem 0.
// A part that does not start with a number makes std::stoi throw.
TFolhaSomada Separa(const std::string &prLinha) {
    TFolhaSomada f;
    int *campos[] = {&f.Emp, &f.Col, &f.Ref, &f.RefFC, &f.Ordem};
    size_t ini = 0;
    for (int *campo : campos) {
        const size_t fim = prLinha.find('.', ini);
        const std::string parte = prLinha.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
        *campo = parte.empty() ? 0 : std::stoi(parte);
        if (fim == std::string::npos)
            break;
        ini = fim + 1;
    }
    return f;
}

Variant I(int prValor) { return Variant(int64_t(prValor)); }

TDAOFactory &DetalhamentoIR(TCalculo &prCalculo) {
    TQRHF_CALC_IR_DETALHAMENTOMGR &d = *prCalculo.GetDaoDetalhamentoIR();
    // A missing key column is the sign of an unopened set; one that already has it is returned
    // untouched, keeping its rows.
    if (d.FindField("BDCODEMP") < 0)
        d.PrepareGravacao();
    return d;
}
const char *Texto(bool prValor) { return prValor ? "TRUE" : "FALSE"; }

// Each share is rounded on its own, so shares need not add up to the total: 100.00 split in three
// equal parts gives 33.33 each, 99.99 together.
Currency fArredonda(Currency prTotal, Currency prParte, Currency prTodo) { return MulDiv(prTotal, prParte, prTodo, 2); }

void pAdicionaDetalhamentoIR(TDAOFactory &prDet, const TDadosIRDetalhamento &d) {
    const bool achou = prDet.SearchKey(TQRHF_CALC_IR_DETALHAMENTOMGR::Chave,
                                       {I(d.BDCODEMP), I(d.BDCODCOL), I(d.BDTIPOCALC), I(d.BDREFINICIAL), I(d.BDREFFIM),
                                        I(d.BDCODACD), I(d.BDREFERENCIA), I(0), I(d.BDTIPOCALCIR)});
    if (achou) {
        // With 300.00 of alimony stored on a zero base, adding a base of 2000.00 leaves 2300.00.
        // The incoming BDPENSAO is not used on this path.
        prDet.Edit();
        prDet.FN("BDTIPOCALCIR") = I(d.BDTIPOCALCIR);
        // The alimony written first for the payroll is part of its gross base.
        prDet.FN("BDBASEBRUTA") =
            prDet.FN("BDBASEBRUTA").AsCurrency() + d.BDBASEBRUTA + prDet.FN("BDPENSAO").AsCurrency();
        for (auto [coluna, valor] :
             {std::pair{"BDINSS", d.BDINSS}, std::pair{"BDSIMPLIFICADO", d.BDSIMPLIFICADO},
              std::pair{"BDBASELIQUIDA", d.BDBASELIQUIDA}, std::pair{"BDVALORIRRF", d.BDVALORIRRF}})
            prDet.FN(coluna) = prDet.FN(coluna).AsCurrency() + valor;
        // Rate, deduction, months and dependents are replaced, not summed, so the latest call
        // wins; adding two 27.5 rates would give 55.
        prDet.FN("BDPERCIRRF") = d.BDPERCIRRF;
        prDet.FN("BDVALPARCDED") = d.BDVALPARCDED;
        prDet.FN("BDMESESRRA") = d.BDMESESRRA;
        prDet.FN("BDDEPENDENTES") = d.BDDEPENDENTES;
        prDet.FN("BDREFINIPEREFEITO") = I(d.BDREFINIPEREFEITO);
    } else {
        prDet.Append();
        for (auto [coluna, valor] :
             {std::pair{"BDCODEMP", d.BDCODEMP}, std::pair{"BDCODCOL", d.BDCODCOL},
              std::pair{"BDTIPOCALC", d.BDTIPOCALC}, std::pair{"BDREFINICIAL", d.BDREFINICIAL},
              std::pair{"BDREFFIM", d.BDREFFIM}, std::pair{"BDCODACD", d.BDCODACD},
              std::pair{"BDREFERENCIA", d.BDREFERENCIA}, std::pair{"BDTIPOCALCIR", d.BDTIPOCALCIR},
              std::pair{"BDREFINIPEREFEITO", d.BDREFINIPEREFEITO}})
            prDet.FN(coluna) = I(valor);
        prDet.FN("BDORDEM") = I(0);
        for (auto [coluna, valor] :
             {std::pair{"BDBASEBRUTA", d.BDBASEBRUTA}, std::pair{"BDINSS", d.BDINSS},
              std::pair{"BDDEPENDENTES", d.BDDEPENDENTES}, std::pair{"BDSIMPLIFICADO", d.BDSIMPLIFICADO},
              std::pair{"BDBASELIQUIDA", d.BDBASELIQUIDA}, std::pair{"BDPERCIRRF", d.BDPERCIRRF},
              std::pair{"BDVALPARCDED", d.BDVALPARCDED}, std::pair{"BDMESESRRA", d.BDMESESRRA},
              std::pair{"BDVALORIRRF", d.BDVALORIRRF}})
            prDet.FN(coluna) = valor;
        // A new row takes alimony only when BDREFINICIAL is -1; otherwise the column starts at
        // zero.
        prDet.FN("BDPENSAO") = d.BDREFINICIAL == -1 && !d.BDPENSAO.IsZero() ? d.BDPENSAO : Currency();
    }
    prDet.Post();
}

void pAdicionaDetalhamentoIRPensao(TDAOFactory &prDet, const TDadosIRDetalhamento &d, int prTipoCalcIR) {
    const bool achou =
        prDet.SearchKey("BDCODEMP;BDCODCOL;BDTIPOCALC;BDREFINICIAL;BDREFFIM;BDCODACD;BDREFERENCIA;BDORDEM",
                        {I(d.BDCODEMP), I(d.BDCODCOL), I(d.BDTIPOCALC), I(d.BDREFINICIAL), I(d.BDREFFIM), I(d.BDCODACD),
                         I(d.BDREFERENCIA), I(0)});
    // Read before Append, which moves the set off the found row.
    const Currency anterior = achou ? prDet.FN("BDPENSAO").AsCurrency() : Currency();
    if (achou)
        prDet.Edit();
    else
        prDet.Append();
    for (auto [coluna, valor] :
         {std::pair{"BDCODEMP", d.BDCODEMP}, std::pair{"BDCODCOL", d.BDCODCOL}, std::pair{"BDTIPOCALC", d.BDTIPOCALC},
          std::pair{"BDREFINICIAL", d.BDREFINICIAL}, std::pair{"BDREFFIM", d.BDREFFIM},
          std::pair{"BDCODACD", d.BDCODACD}, std::pair{"BDREFERENCIA", d.BDREFERENCIA}})
        prDet.FN(coluna) = I(valor);
    prDet.FN("BDORDEM") = I(0);
    // The kind comes from the parameter, not from d.BDTIPOCALCIR, and overwrites the one stored on
    // a found row.
    prDet.FN("BDTIPOCALCIR") = I(prTipoCalcIR);
    // Beneficiaries accumulate: 300.00 then 200.00 leaves 500.00.
    prDet.FN("BDPENSAO") = anterior + d.BDPENSAO;
    prDet.Post();
}

} // namespace folha::agrupado_ir
