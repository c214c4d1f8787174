#include "platform/jovcomp/uUfMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

std::string TUfMGR::GetSiglaUF_CodigoCidade(int prCodCid) {
    const TQueryResult r =
        ConexaoAtual()->Query("select BDSIGLAUF from TCIDADE where BDCODCID = ?", {Variant(prCodCid)});
    return r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : Trim(r.rows[0][0].AsString());
}

} // namespace folha
