/*
 * Looks up the key of an issued guide in TDARFPADRAO, adding conditions and their values in step
 * because the parameters bind by position. Among several matches the highest key wins, and 0 means
 * none.
 */
#include "platform/jovcomp/uCalculoGPSJOV.h"

namespace folha {

int TCalculoGPSJOV::getChaveDarfGPSEmitida(TSQLMGR *prDao, bool prPorTomador, int prCodEmp, int prCodImp, int prTipoGPS,
                                           int prRef, int prRefPag, int prTipoFC, int prCodTpcc,
                                           bool prSomenteEmitida) {
    (void)prSomenteEmitida; // every row of TDARFPADRAO is an issued guide
    TSQLMGR proprio(nullptr);
    // Without a caller's object the query runs on a local one.
    TSQLMGR &dao = prDao ? *prDao : proprio;
    std::string sql = "select first 1 D.BDCHAVEDARF from TDARFPADRAO D where D.BDCODEMP = ? and D.BDCODIMP = ? and "
                      "D.BDREFERENCIA = ? and coalesce(D.BDTIPOGPS, 0) = ?";
    std::vector<Variant> params{Variant(prCodEmp), Variant(prCodImp), Variant(prRef), Variant(prTipoGPS)};
    if (prTipoGPS == 1) {
        sql += " and coalesce(D.BDREFPAG, 0) = ? and coalesce(D.BDTIPOFC, 0) = ?";
        params.push_back(Variant(prRefPag));
        params.push_back(Variant(prTipoFC));
    }
    // A taker code above 0 filters even when prPorTomador is false; with prPorTomador true and
    // code 0, only guides with no taker match.
    if (prPorTomador || prCodTpcc > 0) {
        sql += " and coalesce(D.BDCODTPCC, 0) = ?";
        params.push_back(Variant(prCodTpcc));
    }
    dao.CommandText(sql + " order by D.BDCHAVEDARF desc", params);
    return dao.IsEmpty() ? 0 : dao.FN("BDCHAVEDARF").AsInteger();
}

} // namespace folha
