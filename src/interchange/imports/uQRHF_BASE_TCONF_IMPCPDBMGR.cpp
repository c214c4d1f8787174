/*
 * Sends the two queries on the layout table, both in code order: every row, or the row of one
 * code.
 */
#include "interchange/imports/uQRHF_BASE_TCONF_IMPCPDBMGR.h"

namespace folha {

void TQRHF_BASE_TCONF_IMPCPMGR::GetConsulta() { CommandText("select * from QRHF_BASE_TCONF_IMPCP order by BDCODFICP"); }

void TQRHF_BASE_TCONF_IMPCPMGR::Select_Edit(int prCodigo) {
    CommandText("select * from QRHF_BASE_TCONF_IMPCP where BDCODFICP = " + std::to_string(prCodigo) +
                "order by BDCODFICP");
}

} // namespace folha
