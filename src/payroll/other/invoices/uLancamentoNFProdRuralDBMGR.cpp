/*
 * Keeps the queries on a company's rural-production entries: the test for one entry a month, the
 * listing, and the contribution report, which a stored procedure computes. New keys come from the
 * application server instead of a query here. The listing and the report fill the manager they are
 * called on, so each replaces the rows the other loaded.
 */
#include "payroll/other/invoices/uLancamentoNFProdRuralDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uMetodosClient.h"

#include <memory>

namespace folha {

namespace {
// Company codes, months and keys are integers of the program, written into the text as numbers.
std::string Numero(const Variant &v) { return std::to_string(v.AsInt64()); }
} // namespace

// The invoice number is deliberately no part of the test: a second entry in the month is a
// duplicate even under another number.
bool TLancamentoNFProdRuralMGR::ExisteUnique(const Variant &prCODEMP, const Variant &prREFNF, const Variant &prCHAVE) {
    std::unique_ptr<TLancamentoNFProdRuralMGR> consulta(CreateMgr(nullptr, false));
    std::string sql = "select bdCODEMP, bdREFNF from QRHF_EMP_TNFPRODRURAL where bdCODEMP = " + Numero(prCODEMP) +
                      " and bdREFNF = " + Numero(prREFNF);
    // The entry being edited must not count as its own duplicate; a null key, for a new entry,
    // leaves every row in.
    if (!prCHAVE.IsNull())
        sql += " and bdCHAVE <> " + Numero(prCHAVE);
    consulta->CommandText(sql);
    return !consulta->IsEmpty();
}

int TLancamentoNFProdRuralMGR::GetCHAVE_Servidor(int prEmpresa, int prTotalLanc) {
    // The client is built on this manager's connection and freed on return.
    std::unique_ptr<TRHMetodosClient> cliente = TDataSnapUtil::CriaMetodosClient(Conexao());
    return cliente->GetChaveNFPRODRURAL(prEmpresa, prTotalLanc);
}

void TLancamentoNFProdRuralMGR::getConsultaNFCont(int prCODEMP) {
    // BDTIPONF is worked out from the producer's registration here, not read from the entry's
    // stored column. A register number of 14 characters, as a formatted CPF has, gives 0. One of
    // 18 gives 0 only with a dot in fourth place; a formatted CNPJ has its first dot in third
    // place and so gives 1. A missing producer also gives 1, as the tests on nulls do not hold.
    CommandText("select NF.BDCODEMP,NF.BDCHAVE,NF.BDREFNF,NF.BDNOTAFISCAL,"
                "case when (upper(coalesce(RTER.BDPRODPF, 'FALSE')) = 'TRUE' and strlen(trim(RTER.BDCPFPROD)) = 14) or "
                "(strlen(T.BDCGCTER) = 14) or (strlen(T.BDCGCTER) = 18 and substring(T.BDCGCTER from 4 for 1) = '.') "
                "then 0 else 1 end BDTIPONF"
                ",NF.BDDESCNF,NF.BDPERCFPASNF,NF.BDVALNF"
                ",NF.BDCODTER ,NF.BDSERIENF, NF.BDEMISSAONF"
                ",NF.bdpercterc,RTER.BDNOMETER,NF.BDTIPOLAN, TLP.BDDESCRICAO, NF.BDPERCRAT, NF.BDCODAQUIRUR, "
                "NF.BDCODAQUIRUR||' - '||AQUIRUR.BDDESCAQUIRUR BDDESCAQUIRUR "
                " from QRHF_EMP_TNFPRODRURAL NF "
                " left outer join TTERCEIRO T on T.BDCODTER = NF.BDCODTER "
                " left outer join VW_TTERCEIRO_REF_MAX_MIN TER on TER.BDCODTER = NF.BDCODTER "
                " left outer join TTERCEIRO_REF RTER on RTER.BDCODTER = TER.BDCODTER and RTER.BDREFEMP = TER.BDREFEMP "
                " left outer join TIPOS_LANCAMENTOS_PADRAO TLP on TLP.BDCODTIPO = NF.BDTIPOLAN "
                " left outer join TAQUISICAO_RURAL AQUIRUR on (AQUIRUR.BDCODAQUIRUR = NF.BDCODAQUIRUR) "
                " where bdCODEMP = " +
                std::to_string(prCODEMP));
}

std::string TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPF() { return "Compra de produtores pessoa física"; }

std::string TLancamentoNFProdRuralMGR::GetMsgNFProdRuralPJ() { return "Venda de produtores pessoa jurídica"; }

void TLancamentoNFProdRuralMGR::Select_Relatorio_FUNRURAL(const std::string &prEmp, int prRefIni, int prRefFim,
                                                          int prTipoNF, bool prFiliais) {
    // Text is built with null for an open filter. Company "5", months 202601 to 202603, no
    // branches and kind -1 give SP_QRHF_FUNRURAL('5', 202601, 202603, 0, null). The outer join
    // keeps companies without a row in QRHF_BASE_TEMPMP932, and coalesce turns their flag into
    // 'FALSE'.
    CommandText(
        "select NF.*, upper(coalesce(MP932.BDNAOAPLICAMP932, 'FALSE')) BDNAOAPLICAMP932 from SP_QRHF_FUNRURAL(" +
        (Trim(prEmp).empty() ? std::string("null") : QuotedStr(Trim(prEmp))) + ", " + std::to_string(prRefIni) + ", " +
        std::to_string(prRefFim) + ", " + (prFiliais ? "1" : "0") + ", " +
        (prTipoNF < 0 ? std::string("null") : std::to_string(prTipoNF)) + ") NF " +
        "left outer join QRHF_BASE_TEMPMP932 MP932 on (MP932.BDCODEMP = NF.BDCODEMP) " +
        "order by NF.BDCODEMP, NF.BDREFNF, NF.BDTIPONF, NF.BDCODTER, NF.BDDATAEMISSAONF, NF.BDNRONF, "
        "NF.BDSERIENF");
}

} // namespace folha
