#include "platform/ombrel/uSitColMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

#include <utility>

namespace folha {

void TSitColMGR::SelectSitRef(const std::string &prCodEmp, const std::string &prCodCol, TDateTime prDataIni,
                              TDateTime prDataFim) {
    std::string where = " where S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?)";
    for (const auto &[cond, coluna] : {std::pair{&prCodEmp, "BDCODEMP"}, std::pair{&prCodCol, "BDCODCOL"}})
        if (const std::string c = CondicaoCodigos(*cond, coluna, "S"); !c.empty())
            where += " and " + c;
    CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, P.BDDESCSIT, "
                "P.BDCODSEFENT, P.BDCODSEFSAI "
                "from QRH_EMP_TSITCOL S left join QRH_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT" +
                    where + " order by S.BDCODEMP, S.BDCODCOL, S.BDDATAINISIT, S.BDCODSIT",
                {Variant(prDataFim), Variant(prDataIni)});
}

} // namespace folha
