#include "platform/ombrel/uSitColMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

#include <utility>
#include <vector>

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

void TSitColMGR::getConsultaSituacoes(const std::string &prCodEmp, const std::string &prCodCol, int prRef,
                                      bool prTodas) {
    const int ano = prRef / 100, mes = prRef % 100;
    const TDateTime inicio = TDateTime::EncodeDate(ano, mes, 1),
                    fim = TDateTime::EncodeDate(ano, mes, DaysInMonth(ano, mes));
    std::string where = " where 1 = 1";
    std::vector<Variant> p{Variant(fim)};
    if (!prTodas) {
        where += " and S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?)";
        p.push_back(Variant(fim));
        p.push_back(Variant(inicio));
    }
    for (const auto &[cond, coluna] : {std::pair{&prCodEmp, "BDCODEMP"}, std::pair{&prCodCol, "BDCODCOL"}})
        if (const std::string c = CondicaoCodigos(*cond, coluna, "S"); !c.empty())
            where += " and " + c;
    CommandText("select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, P.BDDESCSIT, S.BDDATAINISEFIP, S.BDDATAINISIT, "
                "S.BDDATAFIMSIT, S.BDDIASSIT BDDIASATESTADOAUX, "
                "maxvalue(0, datediff(day, S.BDDATAINISIT, coalesce(S.BDDATAFIMSIT, cast(? as date))) + 1) "
                "BDDIASAFASTAUX, "
                "S.BDDATAESTAB from QRH_EMP_TSITCOL S left join QRH_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT" +
                    where + " order by S.BDDATAINISIT, S.BDCODSIT",
                p);
}

} // namespace folha
