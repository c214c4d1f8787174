/*
 * Stages the rows of the report tables and turns them into insert statements. A row enters the
 * pending list through Posta, CommitScript moves it to the confirmed list, and the GetScript
 * methods read the confirmed list alone, so rows still pending are not written. Values travel by
 * position from PostScript to the placeholders, so both orders must change together. GetScript
 * leaves the lists as they are, which is why Limpa has to run before the object serves another
 * export.
 */
#include "platform/ombrel/uExpSefipMGR.h"

#include "platform/Exceptions.h"

namespace folha {

void TExpSefipTabela::Posta(std::vector<Variant> prValores, size_t prQuantos) {
    // The count is checked before the push, so a rejected row leaves those already pending
    // untouched and cannot shift the parameters of the insert later.
    if (prValores.size() != prQuantos)
        throw EDadosInvalidos(ClassName() + ": " + std::to_string(prQuantos) + " valores esperados, " +
                              std::to_string(prValores.size()) + " recebidos");
    FPendentes.push_back(std::move(prValores));
}

void TExpSefipMGR::GetScript(TListaScript &prScript, int prOrdemExportacao) const {
    int seq = 0;
    for (const std::vector<Variant> &v : FConfirmados) {
        // The export number and the sequence go before the 13 posted values, giving the 15
        // placeholders. The sequence restarts at 1 on each call and follows the order of
        // commitment.
        std::vector<Variant> p{Variant(prOrdemExportacao), Variant(++seq)};
        p.insert(p.end(), v.begin(), v.end());
        prScript.Add("insert into QRHF_EXP_SEFIP (BDORDEMEXPORTACAO, BDSEQ, BDCODEMP, BDREFERENCIA, BDCODFPAS, "
                     "BDCODREC, BDSIMPLES, BDCODIMP, BDCHAVEDARF, BDMODALIDADE, BDNOMREDUZEMP, BDINSCRICAO, BDBASE8, "
                     "BDBASE2, BDVALORFGTS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     std::move(p));
    }
}

void TExpSefip_ColMGR::GetScript(TListaScript &prScript, int prOrdemExportacao) const {
    for (const std::vector<Variant> &v : FConfirmados) {
        std::vector<Variant> p{Variant(prOrdemExportacao)};
        p.insert(p.end(), v.begin(), v.end());
        prScript.Add("insert into QRHF_EXP_SEFIP_COL (BDORDEMEXPORTACAO, BDCODEMP, BDCODCOL, BDREFERENCIA, "
                     "BDCATEGORIA, BDUF, BDCTPS, BDSERIECT, BDDSERIECT, BDNOME, BDPIS, BDCTAFGTS, BDADM, BDDATAOPCAO, "
                     "BDDATANASC, BDBFGTS, BDLOGRCOL, BDENDCOL, BDCOMPLCOL, BDBAICOL, BDCEPCOL, BDNUMCOL, BDCODCID) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     std::move(p));
        // The indexes refer to v, the row as posted, since p has been moved away and had the
        // export number in front. The house number is posted after the postcode, hence v[20]
        // between v[16] and v[17]. Matching on the four key columns makes a repeated employee in
        // one competence and export overwrite his address instead of adding a second.
        if (FGravaEnderecos)
            // company, employee, competence, export; street type, street, number, complement, district,
            // postcode, city.
            prScript.Add(
                "update or insert into QRHF_BASE_TCOLCON_EXPSEFIP (BDCODEMP, BDCODCOL, BDCOMPECOL, "
                "BDORDEMECOL, BDLOGRCOL, BDENDCOL, BDNUMCOL, BDCOMPLCOL, BDBAICOL, BDCEPCOL, BDCODCID) values "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCOMPECOL, BDORDEMECOL)",
                {v[0], v[1], v[2], Variant(prOrdemExportacao), v[15], v[16], v[20], v[17], v[18], v[19], v[21]});
    }
}

void TExpSefip_MovMGR::GetScript(TListaScript &prScript, int prOrdemExportacao) const {
    int seq = 0;
    for (const std::vector<Variant> &v : FConfirmados) {
        std::vector<Variant> p{Variant(prOrdemExportacao), Variant(++seq)};
        p.insert(p.end(), v.begin(), v.end());
        prScript.Add("insert into QRHF_EXP_SEFIP_MOV (BDORDEMEXPORTACAO, BDSEQ, BDCODEMP, BDCODCOL, BDREFERENCIA, "
                     "BDCODMOV, BDDATAMOV) values (?, ?, ?, ?, ?, ?, ?)",
                     std::move(p));
    }
}

} // namespace folha
