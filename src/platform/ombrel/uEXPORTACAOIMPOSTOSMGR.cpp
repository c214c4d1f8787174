#include "platform/ombrel/uEXPORTACAOIMPOSTOSMGR.h"

#include "platform/jovconn/uConexao.h"

namespace folha {

bool TEXPORTACAOIMPOSTOSMGR::CarregaDaoCadImposto() {
    if (FCODImp == 0)
        return false;
    return !ConexaoAtual()->Query("select BDCODIMP from TIMPOSTO where BDCODIMP = ?", {Variant(FCODImp)}).rows.empty();
}

int TEXPORTACAOIMPOSTOSMGR::InsertImposto(Currency prBase, Currency prValor,
                                          const std::set<std::pair<int, int>> &prColaboradores) {
    TImpostoExportado g;
    g.CodEmp = FCodEmp;
    g.CodImp = FCodImpAux;
    g.Referencia = FReferencia;
    g.RefPagamento = FRefPagamento;
    g.Tipo = FTipo;
    g.TipoCalc = FTipoCalc;
    g.DataPgto = FDataPgto;
    g.Base = prBase;
    g.Valor = prValor;
    for (const auto &[emp, col] : prColaboradores)
        if (emp == FCodEmp)
            g.Colaboradores.push_back(col);
    // The key is drawn now (a stopped export leaves a gap, never a repeated key).
    g.Chave = int(ConexaoAtual()
                      ->Query("select gen_id(GEN_QRH_EXPORTACAO_IMPOSTOS, 1) from RDB$DATABASE")
                      .rows.at(0)
                      .at(0)
                      .AsInt64());
    FPendentes.push_back(std::move(g));
    return FPendentes.back().Chave;
}

void TEXPORTACAOIMPOSTOSMGR::GetScript(TListaScript &prScript, int prOrdemExportacao) const {
    for (const TImpostoExportado &g : FConfirmados) {
        prScript.Add("insert into QRH_EXPORTACAO_IMPOSTOS (BDCODEMP, BDCHAVEDARF, BDCODIMP, BDREFERENCIA, BDREFPAG, "
                     "BDTIPO, BDTIPOCALC, BDDATAPGTO, BDBASE, BDVALOR, BDTRABALHADORES, BDORDEMEXPORTACAO) values "
                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {Variant(g.CodEmp), Variant(g.Chave), Variant(g.CodImp), Variant(g.Referencia),
                      g.RefPagamento ? Variant(g.RefPagamento) : Variant(), Variant(g.Tipo), Variant(g.TipoCalc),
                      Variant(g.DataPgto), Variant(g.Base), Variant(g.Valor), Variant(int(g.Colaboradores.size())),
                      Variant(prOrdemExportacao)});
        for (int col : g.Colaboradores)
            prScript.Add("insert into QRH_EXPORTACAO_IMPOSTOS_COL (BDCODEMP, BDCHAVEDARF, BDCODCOL) values (?, ?, ?)",
                         {Variant(g.CodEmp), Variant(g.Chave), Variant(col)});
    }
}

bool TEXPORTACAOIMPOSTOSMGR::ImpostoJaPossuiBaixa(int prCodImp, int prCodEmp, int prRef, int prRefPagamento,
                                                  int prTipo) const {
    std::string sql = "select first 1 1 from QRH_EXPORTACAO_IMPOSTOS where BDCODEMP = ? and BDCODIMP = ? and "
                      "BDREFERENCIA = ? and coalesce(BDTIPO, 0) = ? and BDDATABAIXA is not null";
    std::vector<Variant> p{Variant(prCodEmp), Variant(prCodImp), Variant(prRef), Variant(prTipo)};
    if (prTipo != 0) {
        sql += " and coalesce(BDREFPAG, 0) = ?";
        p.push_back(Variant(prRefPagamento));
    }
    return !ConexaoAtual()->Query(sql, p).rows.empty();
}

} // namespace folha
