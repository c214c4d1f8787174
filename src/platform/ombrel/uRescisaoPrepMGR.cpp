/*
 * Loads the termination preparation of one contract, either as stored or as put together for a
 * termination preview. Both reads give the same column names, those listed in
 * TRESCISAOPREP_COLUNAS, so the code that uses the rows need not know which one ran. A column
 * added to one has to be added to the other.
 */
#include "platform/ombrel/uRescisaoPrepMGR.h"

#include <string>

namespace folha {

void TRescisaoPrepMGR::SelectColaborador(int prCodEmp, int prCodCol) {
    CommandText("select BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, BDDIASAVISOTRAB, BDINICIATIVA, "
                "BDJUSTACAUSA, BDGRRF, BDESTABILIDADE, BDDESCANSOIND, BDDATAFIMPRAZO01, BDDATAFIMPRAZO02, "
                "BDTRABALHASABADO from QRH_EMP_TRESCISAO_PREP where BDCODEMP = " +
                std::to_string(prCodEmp) + " and BDCODCOL = " + std::to_string(prCodCol));
}

void TRescisaoPrepMGR::SelectPrevia(int prCodEmp, int prCodCol) {
    // The preview row drives the left joins, so a missing kind or preparation does not remove it:
    // the row then has initiative 1, no just cause, GRRF 0, false flags and null term dates.
    CommandText("select P.BDCODEMP, P.BDCODCOL, P.BDTIPOAVPREVPREV as BDTIPOAVISOPREVIO, P.BDDIASAVISOINDPREV as "
                "BDDIASAVISOIND, P.BDDIASAVISOTRABPREV as BDDIASAVISOTRAB, coalesce(M.BDINICIATIVA, 1) as "
                "BDINICIATIVA, coalesce(M.BDJUSTACAUSA, 'FALSE') as BDJUSTACAUSA, coalesce(X.BDGRRF, 0) as BDGRRF, "
                "coalesce(X.BDESTABILIDADE, 'FALSE') as BDESTABILIDADE, coalesce(X.BDDESCANSOIND, 'FALSE') as "
                "BDDESCANSOIND, X.BDDATAFIMPRAZO01, X.BDDATAFIMPRAZO02, coalesce(X.BDTRABALHASABADO, 'FALSE') as "
                "BDTRABALHASABADO from QRH_EMP_TRESCISAO_PREVIA P left join QRH_BASE_TPREPRESC M on (M.BDCODPRES = "
                "P.BDCODPRES) left join QRH_EMP_TRESCISAO_PREP X on (X.BDCODEMP = P.BDCODEMP and X.BDCODCOL = "
                "P.BDCODCOL) where P.BDCODEMP = " +
                std::to_string(prCodEmp) + " and P.BDCODCOL = " + std::to_string(prCodCol));
}

} // namespace folha
