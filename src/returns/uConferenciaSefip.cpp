#include "returns/uConferenciaSefip.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

std::string Lista(const std::vector<int> &prCodigos) {
    std::string r;
    for (int c : prCodigos)
        r += (r.empty() ? "" : ",") + std::to_string(c);
    return r;
}

//! The condition on a company column: the companies asked for, else every active one.
std::string CondEmpresas(const TPedidoConferenciaSefip &p, const std::string &prColuna) {
    return p.empresas.empty() ? "1 = 1" : prColuna + " in (" + Lista(p.empresas) + ")";
}

std::string CondColaboradores(const TPedidoConferenciaSefip &p, const std::string &prColuna) {
    return p.colaboradores.empty() ? "" : " and " + prColuna + " in (" + Lista(p.colaboradores) + ")";
}

bool Existe(const std::string &prSql, const std::vector<Variant> &prParametros = {}) {
    return !ConexaoAtual()->Query(prSql, prParametros).rows.empty();
}

//! Refuses what the export cannot take, before anything runs.
void ConferePedido(const TPedidoConferenciaSefip &p, int prRef) {
    for (int e : p.empresas)
        if (!Existe("select 1 from TEMPRESAS where BDCODEMP = ?", {Variant(e)}))
            throw EDadosInvalidos("A empresa " + std::to_string(e) + " não existe");
    const std::string emp = CondEmpresas(p, "X.BDCODEMP");
    const std::string col = CondColaboradores(p, "X.BDCODCOL");
    const std::string quais = p.empresas.empty() ? "em nenhuma empresa" : "na(s) empresa(s) " + Lista(p.empresas);
    if (p.folha == TPedidoConferenciaSefip::Normal) {
        if (!Existe("select first 1 1 from QRHF_EMP_TFOLHANORMAL X where X.BDREFFN = ? and X.BDTAGFN is null and " +
                        emp + col,
                    {Variant(prRef)}) &&
            !Existe("select first 1 1 from QRHF_EMP_TFOLHAINT X where X.BDREFFN = ? and " + emp + col,
                    {Variant(prRef)}))
            throw EDadosInvalidos("Não há folha normal gravada em " + MesAnoTexto(prRef) + " " + quais +
                                  " (calcule-a com folha calcular)");
    } else if (p.folha == TPedidoConferenciaSefip::DecimoTerceiro) {
        if (!Existe("select first 1 1 from QRHF_EMP_T13SAL X where X.BDREF13 / 100 = ? and " + emp + col,
                    {Variant(prRef / 100)}))
            throw EDadosInvalidos("Não há 13º salário de " + std::to_string(prRef / 100) + " gravado " + quais +
                                  " (calcule-o com folha calcular --folha 13)");
    } else if (!Existe("select first 1 1 from QRHF_EMP_TFOLHACOMP X where X.BDREFFN between ? and ? and "
                       "extract(year from X.BDDATAPAGFC) * 100 + extract(month from X.BDDATAPAGFC) = ? and " +
                           emp + col,
                       {Variant(p.de), Variant(p.ate), Variant(p.pagamento.Year() * 100 + p.pagamento.Month())}))
        throw EDadosInvalidos("Não há folha complementar de " + MesAnoTexto(p.de) + " a " + MesAnoTexto(p.ate) +
                              " paga em " + MesAnoTexto(p.pagamento.Year() * 100 + p.pagamento.Month()) + " " + quais);
}

//! The tax the companies collect under the collection code in the month; refused when none has one.
int ImpostoDoRecolhimento(const TPedidoConferenciaSefip &p, int prRef) {
    TConexao &con = *ConexaoAtual();
    con.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', '" + std::to_string(prRef) + "') from rdb$database");
    const auto r = con.Query("select first 1 X.BDCODIMP from VW_TEMPRESAIMPOSTOREF X where X.BDCODREC = ? and " +
                                 CondEmpresas(p, "X.BDCODEMP") + " order by X.BDCODIMP",
                             {Variant(p.recolhimento)});
    if (r.rows.empty())
        throw EDadosInvalidos(
            "Nenhum imposto " +
            std::string(p.empresas.empty() ? "das empresas" : "da(s) empresa(s) " + Lista(p.empresas)) +
            " tem o código de recolhimento " + std::to_string(p.recolhimento) + " em " + MesAnoTexto(prRef) +
            " (cadastre-o nos impostos da empresa)");
    return r.rows[0][0].AsInteger();
}

const char *Tipo(TTipoInconsistencia t) {
    switch (t) {
    case TTipoInconsistencia::tiErro:
        return "erro";
    case TTipoInconsistencia::tiAtencao:
        return "atencao";
    default:
        return "informativo";
    }
}

} // namespace

TResultadoConferenciaSefip ConfereSefip(const TPedidoConferenciaSefip &p,
                                        const std::function<void(const TfrStatusProcesso &)> &prProgresso) {
    const bool decimo = p.folha == TPedidoConferenciaSefip::DecimoTerceiro;
    const int ref = decimo ? p.competencia / 100 * 100 + 12 : p.competencia;
    ConferePedido(p, ref);
    const int imposto = ImpostoDoRecolhimento(p, ref);

    // The controls of the SEFIP screen, filled from the request.
    TComponent dono;
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    referencia->SetDate(PrimeiroDiaMes(ref));
    auto *modalidade = new TComboBox_Padrao_JOV(&dono);
    modalidade->Items = {"Branco", "1 - Declaração ao FGTS e à Previdência",
                         "9 - Confirmação/Declaração à Previdência"};
    modalidade->ItemIndex = p.modalidade;
    auto *tipo = new TComboBox_Padrao_JOV(&dono);
    tipo->Items = {"Folha normal", "Folha complementar"};
    tipo->ItemIndex = p.folha == TPedidoConferenciaSefip::Complementar ? 1 : 0;
    auto *tipoFC = new TComboBox_Loockup_Padrao_JOV(&dono);
    tipoFC->Items = {"Folha complementar"};
    tipoFC->Values = {1};
    tipoFC->ItemIndex = 0;
    auto *decimoSal = new TCheckBox_Padrao_JOV(&dono);
    decimoSal->Checked = decimo;
    auto *respEmpresa = new TCheckBox_Padrao_JOV(&dono);
    auto *porEmpresa = new TCheckBox_Padrao_JOV(&dono);
    const auto data = [&](int prAnoMes) {
        auto *d = new TEdit_Date_Padrao_JOV(&dono);
        if (prAnoMes)
            d->SetDate(PrimeiroDiaMes(prAnoMes));
        return d;
    };
    const bool complementar = p.folha == TPedidoConferenciaSefip::Complementar;
    auto *refPagamento = data(complementar ? p.pagamento.Year() * 100 + p.pagamento.Month() : 0);
    auto *refIni = data(complementar ? p.de : 0);
    auto *refFim = data(complementar ? p.ate : 0);
    auto *pagFGTS = new TEdit_Date_Padrao_JOV(&dono);
    pagFGTS->SetDate(p.data_fgts);
    auto *empresas = new TEdit_Codigo_Search_JOV(&dono);
    empresas->SetSelecao(p.empresas);
    auto *colaboradores = new TEdit_ColCon(&dono);
    colaboradores->SetSelecao(p.colaboradores);
    auto *autonomos = new TEdit_ColCon(&dono);
    auto *codImp = new TEdit_Imposto_Sefip(&dono);
    codImp->BDCODIMP = imposto;
    codImp->Pesquisa();
    auto *contador = new TEdit_Codigo_Search_JOV(&dono);
    if (p.contador)
        contador->SetSelecao({p.contador});
    TInconsistencias_JOV inconsistencias;
    TfrStatusProcesso status;
    status.AoAlterar = prProgresso;

    std::unique_ptr<TExportacaoSefipDBMGR> mgr(TExportacaoSefipDBMGR::CreateMgr(nullptr));
    mgr->SetReferencia(referencia);
    mgr->SetModalidade(modalidade);
    mgr->SetTipo(tipo);
    mgr->Set13Sal(decimoSal);
    mgr->SetRespEmpresa(respEmpresa);
    mgr->SetRefPagamento(refPagamento);
    mgr->SetRefIni(refIni);
    mgr->SetRefFim(refFim);
    mgr->SetPagFGTS(pagFGTS);
    mgr->SetPagINSS(pagFGTS);
    mgr->FTipoFC = tipoFC;
    mgr->FArqPorEmpresas = porEmpresa;
    mgr->FCodImp = codImp;
    mgr->FContador = contador;
    mgr->FCodEmp = empresas;
    mgr->FCodCol = colaboradores;
    mgr->FCodAut = autonomos;
    mgr->FInconsistencias_JOV = &inconsistencias;
    mgr->FStatus = &status;
    if (!p.colaboradores.empty())
        autonomos->SetNenhum(true);
    TObjBloqueioExpSefip &gate = *mgr->GetObjBloqueioExpSefip();
    gate.Clear();
    gate.SetImposto(codImp);
    gate.TipoExportacao = complementar ? 1 : 0;
    gate.DataPagamento->SetDate(p.data_fgts);
    if (complementar) {
        gate.RefInicialComp->SetDate(PrimeiroDiaMes(p.de));
        gate.RefFinalComp->SetDate(PrimeiroDiaMes(p.ate));
    }

    mgr->getExportacao();

    TResultadoConferenciaSefip r;
    r.empresas = mgr->FEmpresasSefip;
    std::sort(r.empresas.begin(), r.empresas.end(),
              [](const TEmpresaSefip &a, const TEmpresaSefip &b) { return a.Empresa < b.Empresa; });
    r.trabalhadores = mgr->FLinhasGeradas;
    r.trabalhadores.insert(r.trabalhadores.end(), mgr->FLinhasNaoGeradas.begin(), mgr->FLinhasNaoGeradas.end());
    r.deve_exportar = gate.DeveExportar;
    r.trocou_referencia = gate.TrocouRefArquivo;
    r.competencia_arquivo = gate.GetCompetenciaExport(codImp->BDCODREC, referencia)->AnoMes();
    r.mensagem = gate.MensagemRetorno;
    for (const auto &[chave, b] : gate.ListaEmpresasBloq)
        r.bloqueados.push_back({b->FEmpresa, b->FColaborador, b->FRefFolha});
    for (const TInconsistencia &i : inconsistencias.Itens())
        r.inconsistencias.emplace_back(Tipo(i.Tipo), i.Texto);
    r.linhas_totalizadas = mgr->FLinhasTotalizadas;
    return r;
}

} // namespace folha
