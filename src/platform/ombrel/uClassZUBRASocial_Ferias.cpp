#include "platform/ombrel/uClassZUBRASocial_Ferias.h"

#include "platform/StringUtils.h"
#include "platform/Variant.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

int TClassZUBRASocial_Ferias::GravaTabelaZUBRASocial() {
    if (Trim(FFiltroSQL).empty())
        return 0;
    TConexao &con = *ConexaoAtual();
    const TQueryResult r = con.Query("select fer.BDCODEMP, fer.BDCODCOL, fer.BDINIPERAQUISFE, fer.BDCODFE, "
                                     "fer.BDFIMPERAQUISFE, fer.BDINIPERGOZOFE, fer.BDFIMPERGOZOFE, fer.BDQTDGOZOFE, "
                                     "fer.BDQTDABONOFE, fer.BDDATAPAGFE, fer.BDLIQUIDO from QRH_EMP_TFERIAS fer where " +
                                     FFiltroSQL);
    // A vacation calculated again is shown again, as not yet taken by the web HR system.
    for (const auto &row : r.rows) {
        std::vector<Variant> valores(row.begin(), row.end());
        valores.push_back(Variant(FOrigem));
        con.Execute("update or insert into QRH_ZUBRA_SOCIAL_FERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, "
                    "BDFIMPERAQUISFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDDATAPAGFE, "
                    "BDLIQUIDO, BDORIGEM, BDENVIADO, BDDATAREGISTRO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "'FALSE', current_timestamp) matching (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE)",
                    valores);
    }
    return int(r.rows.size());
}

} // namespace folha
