/*
 * Builds the text of a select that presents a service rendered by a third party as if it were a
 * contract row, so both can be read by the same column names. Columns with a counterpart in the
 * service, person or class tables are filled from there; the remaining contract columns are listed
 * from the database catalogue and come out null. Nothing is run here except that catalogue
 * reading.
 */
#include "engine/uContratoAutonomo.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <vector>

namespace folha {

// Both arguments go into the statement as SQL text and may use its aliases, such as s for the
// service and t for the person. The condition cannot be empty, since it directly follows "where".
std::string SqlContratoDoServico(const std::string &prOnde, const std::string &prValorServico) {
    // The contract's columns a service's row carries empty (the schema's, read once).
    static const std::vector<std::string> kProprias{
        "BDCODEMP",         "BDCODCOL",         "BDCODTER",     "BDCODSERV",    "BDNOMCOL",
        "BDCPFCOL",         "BDCLASSECOL",      "BDTIPOCOL",    "BDGRUPOCLA",   "BDCATEGORIACOL",
        "BDDATASERV",       "BDDATAPAGSERV",    "BDVALORSERV",  "BDPERCISS",    "BDPERTRANSPINSSTER",
        "BDPERTRANSPIRTER", "BDACORDOINSSTERC", "BDDATAADMCOL", "BDSALBASECOL", "BDUTILIZADESCSIMPLIFICADO"};
    // Filled on the first call, which therefore needs an open connection. A column added to the
    // table later is not seen until the program restarts.
    static const std::string vazias = [] {
        std::string v;
        const TQueryResult campos = ConexaoAtual()->Query(
            "select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'QRH_EMP_TCOLCON' order "
            "by RDB$FIELD_POSITION");
        for (const auto &c : campos.rows) {
            // The names are compared trimmed, because the catalogue pads them with blanks. One
            // found in kProprias is skipped, as the select already gives it a value and would
            // otherwise return it twice.
            const std::string nome = Trim(c[0].AsString());
            if (std::find(kProprias.begin(), kProprias.end(), nome) == kProprias.end())
                v += ", C." + nome;
        }
        return v;
    }();
    // The third party's code also stands in as the employee code. Joins on (1 = 0) never match, so
    // they supply null columns under the expected names without dropping or multiplying services.
    // The join to TTERCEIRO is an inner one: a service without its person gives no row. Without an
    // RPA row the category becomes 13 and the transport percentages 0.
    return "select s.BDCODEMP, s.BDCODTER as BDCODCOL, s.BDCODTER, s.BDCODSERV, t.BDNOMTER as BDNOMCOL, "
           "t.BDCPFTER as BDCPFCOL, coalesce(rh.BDCODCLA, 0) as BDCLASSECOL, 0 as BDTIPOCOL, "
           "coalesce(cla.BDGRUPOCLA, 0) as BDGRUPOCLA, coalesce(rpa.BDCATEGORIACOL, 13) as BDCATEGORIACOL, "
           "s.BDDATASERV, s.BDDATAPAGSERV, " +
           prValorServico +
           " as BDVALORSERV, "
           "coalesce(s.BDPERCISS, 0) as BDPERCISS, coalesce(rpa.BDPERTRANSPINSSTER, 0) as BDPERTRANSPINSSTER, "
           "coalesce(rpa.BDPERTRANSPIRTER, 0) as BDPERTRANSPIRTER, rpa.BDACORDOINSSTERC, "
           "s.BDDATASERV as BDDATAADMCOL, cast(0 as numeric(18,4)) as BDSALBASECOL, "
           // the person's own choice of the simplified IR discount, and the hour the service was rendered
           "rpa.BDUTILIZADESCSIMPLIFICADO, s.BDHORASERV" +
           vazias +
           ", R.BDDATARESCISAO, R.BDREFRESCISAO, R.BDCODPRES, R.BDDATANOTIF, R.BDDATAPAGRESCISAO, "
           "R.BDPROJECAOAVISO, R.BDREFPROJECAOAVISO, R.BDSALDOFGTS, R.BDBASEMULTAFGTS, R.BDPERFGTSRESC, "
           "R.BDCALCFGTSMESANT, P.BDTIPOMOV, P.BDPERCMULTAFGTSCS, S2.BDDESCSINTRAB, F.BDDESCTFUC, F.BDCODCBO, "
           // the service's own cost centre and accounting date, which its postings carry
           "s.BDCODCENTRO, s.BDCODTPCC, cc.BDCTALON, s.BDDATACONTABILIZACAO "
           "from QRH_BASE_TSERVTERC s join TTERCEIRO t on t.BDCODTER = s.BDCODTER "
           "left join CENTROS_TPCC cc on (cc.BDCODCENTRO = s.BDCODCENTRO and cc.BDCODTPCC = s.BDCODTPCC) "
           "left join TTERCEIRO_RH rh on rh.BDCODTER = s.BDCODTER left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = "
           "rh.BDCODCLA left join QRH_BASE_TTERC_RPA rpa on rpa.BDCODTER = s.BDCODTER "
           "left join QRH_EMP_TCOLCON C on (1 = 0) left join QRH_EMP_TRESCISAO R on (1 = 0) "
           "left join QRH_BASE_TPREPRESC P on (1 = 0) left join QRH_BASE_TSINDTRAB S2 on (1 = 0) "
           "left join QRH_FUNCOES_TFUC F on (1 = 0) "
           "where " +
           prOnde;
}

} // namespace folha
