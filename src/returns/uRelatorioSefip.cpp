/*
 * Rebuilds the report of one stored SEFIP export by reading its tables into a single structure.
 * After checking that the export exists, it reads the company rows in stored order, hangs the
 * taker rows on the company before them and looks up a guide for each company, then reads the
 * employees and the movements. The queries are read by column position, so a change to a select
 * list must be matched where its rows are unpacked.
 */
#include "returns/uRelatorioSefip.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {

// These three helpers turn a null column into zero or an empty text, so the report never has to
// tell null from empty.
int Int(const Variant &v) { return v.IsNull() ? 0 : v.AsInteger(); }
std::string Txt(const Variant &v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }
Currency Din(const Variant &v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

//! "DD/MM/YYYY" as "YYYY-MM-DD" (other texts as they are).
std::string DataIso(const std::string &t) {
    // The length is tested first, which keeps the character positions within the text.
    // "05/03/2024" becomes "2024-03-05"; an empty text stays empty.
    return t.size() == 10 && t[2] == '/' && t[5] == '/' ? t.substr(6, 4) + "-" + t.substr(3, 2) + "-" + t.substr(0, 2)
                                                        : t;
}

} // namespace

TRelatorioSefip RelatorioSefip(int prExportacao) {
    TConexao &con = *ConexaoAtual();
    // Checked up front because an export with empty report tables would otherwise look the same as
    // one that was never made.
    if (con.Query("select first 1 1 from QRH_ARQ_EXP_SEFIP where BDORDEMEXPORTACAO = ?", {Variant(prExportacao)})
            .rows.empty())
        throw EDadosInvalidos("A exportação SEFIP " + std::to_string(prExportacao) + " não existe.");
    TRelatorioSefip r;
    r.exportacao = prExportacao;
    const TQueryResult rde = con.Query(
        "select BDCODEMP, BDREFERENCIA, BDCODFPAS, BDCODREC, BDCODIMP, BDCHAVEDARF, BDMODALIDADE, BDNOMREDUZEMP, "
        "BDINSCRICAO, BDBASE8, BDBASE2, BDVALORFGTS from QRHF_EXP_SEFIP where BDORDEMEXPORTACAO = ? order by BDSEQ",
        {Variant(prExportacao)});
    for (const auto &l : rde.rows) {
        // A row with an inscription belongs to the company entry just before it, which is why the
        // query must keep the BDSEQ order. Three rows of company 5, the first without an
        // inscription and two with one, give one company with two takers. A row with an
        // inscription that does not follow its own company starts a new company entry instead.
        const std::string inscricao = Txt(l[8]);
        if (!inscricao.empty() && !r.empresas.empty() && r.empresas.back().empresa == Int(l[0])) {
            r.empresas.back().tomadores.push_back({inscricao, Din(l[9]), Din(l[10]), Din(l[11])});
            continue;
        }
        TRelatorioSefip::Empresa e;
        e.empresa = Int(l[0]);
        e.referencia = Int(l[1]);
        e.fpas = Int(l[2]);
        e.codigo_recolhimento = Int(l[3]);
        e.imposto = Int(l[4]);
        e.modalidade = Int(l[6]);
        e.nome = Txt(l[7]);
        e.base8 = Din(l[9]);
        e.base2 = Din(l[10]);
        e.fgts = Din(l[11]);
        // Runs once per company entry. If several guides are registered, the ordering makes the
        // one with the lowest BDCHAVEDARF the one reported.
        const TQueryResult g =
            con.Query("select BDCHAVEDARF, BDBASE, BDVALOR, BDTRABALHADORES from "
                      "QRH_EXPORTACAO_IMPOSTOS where BDCODEMP = ? and BDORDEMEXPORTACAO = ? order by "
                      "BDCHAVEDARF",
                      {Variant(e.empresa), Variant(prExportacao)});
        if (!g.rows.empty()) {
            e.tem_guia = true;
            // The structure lists its two integers before its amounts, so the columns are taken in
            // the order 0, 3, 1, 2.
            e.guia = {Int(g.rows[0][0]), Int(g.rows[0][3]), Din(g.rows[0][1]), Din(g.rows[0][2])};
        }
        r.empresas.push_back(std::move(e));
    }
    // The outer join keeps employees whose state code has no match in TUF; their sigla_uf is then
    // empty.
    const TQueryResult rdt =
        con.Query("select C.BDCODEMP, C.BDCODCOL, C.BDCATEGORIA, C.BDUF, C.BDNOME, C.BDPIS, C.BDCTPS, "
                  "C.BDSERIECT, C.BDBFGTS, U.BDSIGLAUF from QRHF_EXP_SEFIP_COL C left outer join "
                  "TUF U on (U.BDCODUF = C.BDUF) where C.BDORDEMEXPORTACAO = ? order by "
                  "C.BDCODEMP, C.BDCODCOL",
                  {Variant(prExportacao)});
    // The state abbreviation is the last column selected but comes before the FGTS base in the
    // structure, hence 9 ahead of 8.
    for (const auto &l : rdt.rows)
        r.trabalhadores.push_back({Int(l[0]), Int(l[1]), Int(l[2]), Int(l[3]), Txt(l[4]), Txt(l[5]), Txt(l[6]),
                                   Txt(l[7]), Txt(l[9]), Din(l[8])});
    const TQueryResult mov = con.Query("select BDCODEMP, BDCODCOL, BDCODMOV, BDDATAMOV from QRHF_EXP_SEFIP_MOV where "
                                       "BDORDEMEXPORTACAO = ? order by BDSEQ",
                                       {Variant(prExportacao)});
    // The movements form a flat list; a reader ties them to the employees by company and employee
    // code.
    for (const auto &l : mov.rows)
        r.movimentos.push_back({Int(l[0]), Int(l[1]), Txt(l[2]), DataIso(Txt(l[3]))});
    return r;
}

} // namespace folha
