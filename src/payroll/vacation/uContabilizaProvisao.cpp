/*
 * Posts single provision amounts to the accounting and writes the finished batch to the database.
 * LancaValorProvisao turns an amount into an entry held by the accounting manager and runs no
 * script itself. GravaLoteProvisao later asks the manager it is given for those entries and
 * executes them together with the deletions and provision rows, so amounts have to be posted
 * before the batch is written. Errors take two paths: configuration problems go to the
 * inconsistency list with a false result, database problems come back as text. The remaining
 * functions read a company flag and prepare SQL conditions.
 */
#include "payroll/vacation/uContabilizaProvisao.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/jovcomp/uTabela.h"

#include <memory>

namespace folha {

bool LancaValorProvisao(TContabilizacaoMGR &prContabilizacao, TCONF_CONTAS_ONLINEMGR &prConfiguracao,
                        TQEF_EMP_TCADEMPREENDIMENTOMGR *prIncorporadora, TInconsistencias_JOV *prInconsistencias,
                        const TLancamentoProvisao &p) {
    // A zero amount counts as success and leaves before the lookup, so a company without
    // configuration gets no error for a charge it does not have.
    if (p.Valor.IsZero())
        return true;
    // Provision postings are looked up by their key under title kind 12.
    const TConf_Online_Lista *conf =
        prConfiguracao.getConfiguracao(p.Chave, p.Data, 12, "", p.PlanoCC, p.ClassCC, false);
    // The pointer may be null when nothing is configured, so each side tests it before reading the
    // account.
    const bool debito = conf && conf->wDebitoProv > 0, credito = conf && conf->wCreditoProv > 0;
    // An entry needs both accounts. With one side configured the message asks for the pair; with
    // neither it says that no configuration exists. The result is false even when there is no list
    // to receive the message.
    if (!debito || !credito) {
        if (prInconsistencias) {
            const std::string texto = debito || credito
                                          ? "Na configuração para contabilização da provisão do " + p.Descricao +
                                                " deve existir conta para débito e crédito!"
                                          : "Não existe configuração para contabilização da provisão do " + p.Descricao;
            // Without a configuration row the error is filed under the online plan in use and the
            // key that was searched, so the user can still find what to register.
            prInconsistencias->Add_Erro_Contabil(texto, conf ? conf->wPlanoOnline : prConfiguracao.GetCODPLANOONLINE(),
                                                 conf ? conf->wClassifBusca : p.Chave);
        }
        return false;
    }
    const TArrayComplemento tokens{{"*TipoLanProv", p.Complemento + " " + p.Descricao},
                                   {"*REF", TDateTime_JOV::GetRefComBarras(p.Ref)},
                                   {"*CODCOL", std::to_string(p.CodCol)},
                                   {"*NOMECOL", p.NomeCol}};
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = prConfiguracao.GetCODPLANOONLINE();
    l.Chave = conf->wChave;
    l.ChaveConfig = conf->wChaveConfig;
    l.CodEmp = p.CodEmp;
    l.Data = p.Data;
    l.PlanoPadrao = prConfiguracao.GetCODPLAPADRAO();
    // With no cost centre, a plan equal to the company code is posted as no plan. For company 7
    // and plan 7, centre 0 gives plan 0, while centre 3 keeps plan 7.
    l.PlanoCC = (p.CodCC == 0 && p.PlanoCC == p.CodEmp) ? 0 : p.PlanoCC;
    l.ContaDebito = Variant(std::to_string(conf->wDebitoProv));
    l.ContaCredito = Variant(std::to_string(conf->wCreditoProv));
    l.CCDebito = p.CodCC;
    l.CCCredito = p.CodCC;
    // The development of the share's cost centre, on the sides whose account is kept per development.
    const int empreendimento =
        prIncorporadora ? prIncorporadora->EmpreendimentoDoCentro(p.CodEmp, p.Ref, p.PlanoCC, p.CodCC) : 0;
    // Decides each side by itself, so the debit can carry the development while the credit gets 0.
    // The notice for an account not kept per development does not stop the posting.
    const auto lado = [&](bool prPorEmpreendimento, int prConta) {
        if (prPorEmpreendimento)
            return empreendimento;
        if (empreendimento != 0 && prInconsistencias)
            prInconsistencias->Add_Informativo("Existe um empreendimento informado (" + std::to_string(empreendimento) +
                                               "), mas a conta " + std::to_string(prConta) +
                                               " não está parametrizada para empreendimentos");
        return 0;
    };
    l.EmpreendimentoDebito = lado(conf->wContaEmpreendimentoD, conf->wDebitoProv);
    l.EmpreendimentoCredito = lado(conf->wContaEmpreendimentoC, conf->wCreditoProv);
    l.Valor = p.Valor;
    l.HistoricoPadrao = prConfiguracao.GetCODTPHI();
    l.Historico = conf->wHistoricoProv;
    l.Complemento = GetComplementoHistorico(tokens, conf->wCompHistProv, p.TipoComplemento, 0, p.ExibeInfColLan);
    l.SqlVinculo = p.SqlVinculo;
    l.ParamsVinculo = p.ParamsVinculo;
    l.ClassifBusca = conf->wClassifBusca;
    l.ClassifTitulo = conf->wClassifTitulo;
    l.ClassiCCBusca = conf->wClassiCCBusca;
    l.ClassiCCTitulo = conf->wClassiCCTitulo;
    l.Agrupamento = GetChaveOnlineAgrupaPar(p.TipoAgrupamento, 1, conf->wClassifBusca, 0, p.Tipo, 0, 0);
    prContabilizacao.AddLancamento(l);
    return true;
}

bool LeExibeInfColLan(int prEmpresa, int prRef) {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->SetCompentencia(prRef);
    q->CommandText("select mat.bdexibeinfocollan from TEmpresas Ref  left join  VW_TEMPRESAS_REF mat on "
                   "Coalesce(ref.bdcodmatriz,ref.bdcodemp)=mat.bdcodemp where Ref.BDCODEMP = " +
                   std::to_string(prEmpresa));
    // The negation also covers a missing row: with nothing read the employee is shown, and a set
    // flag hides him.
    return !(!q->IsEmpty() && tabela::TextoParaBool(q->FN("BDEXIBEINFOCOLLAN").AsString()));
}

std::string GravaLoteProvisao(const TListaScript &prExclusoes, TDAOFactory &prCabecalhos, TDAOFactory &prDetalhes,
                              TContabilizacaoMGR *prContabilizacao, const std::string &prNomeScript,
                              const std::string &prNomeExclusoes) {
    // A batch's script is large (a hundred rows per employee and their postings): it is moved from list
    // to list and not held twice, and written out as text only when the text saver has a folder.
    const auto salva = [](const std::string &prNome, const TListaScript &prLista) {
        if (!prNome.empty() && GetPastaSalvaTexto())
            SalvaTextoArquivoProjeto(prNome, prLista.Text());
    };
    TListaScript lista;
    lista.AddAll(prExclusoes);
    std::unique_ptr<TListaScript> cabecalhos = prCabecalhos.GetInsertListaScript();
    // Header rows decide the path: with none, neither split rows nor postings are asked for, and
    // just the deletions can run.
    if (cabecalhos->Count() > 0) {
        // The order matters: deletions come first so that they do not remove the new rows, and
        // headers precede the split rows that belong to them.
        lista.AddAll(std::move(*cabecalhos));
        cabecalhos.reset();
        lista.AddAll(std::move(*prDetalhes.GetInsertListaScript()));
        if (prContabilizacao) {
            const std::unique_ptr<TListaScript> tudo = prContabilizacao->GetListaInsertContabilizacao(std::move(lista));
            // The text is saved before the run because the move hands the list over; it also
            // remains available when the database refuses the script.
            salva(prNomeScript, *tudo);
            return TDAOFactory::Executa_Script(std::move(*tudo));
        }
        salva(prNomeScript, lista);
        return TDAOFactory::Executa_Script(std::move(lista));
    }
    // With nothing to delete or insert no script is run, and the empty text reads as success.
    if (lista.Count() == 0)
        return {};
    salva(prNomeExclusoes, lista);
    return TDAOFactory::Executa_Script(std::move(lista));
}

std::string CondEmpProvisao(const std::string &prEmp, const std::string &prAlias) {
    // With alias "P.", "bdcodemp = 5" becomes "P.BDCODEMP = 5". Upper-casing first lets the column
    // be found however it was typed, but it also changes text literals in the condition.
    return StringReplace(UpperCase(prEmp), "BDCODEMP", prAlias + "BDCODEMP");
}

std::string CondColProvisao(const std::string &prCol, const std::string &prAlias) {
    // The alias is simply put in front, so such a condition must begin with the column name. The
    // table name is matched in upper case as written here.
    if (prCol.find("TEMP_FILTRO_COLCON_REL") != std::string::npos)
        return prAlias + prCol;
    return StringReplace(UpperCase(prCol), "BDCODCOL", prAlias + "BDCODCOL");
}

std::string CondProcedimentoProvisao(const std::string &prCond) { return prCond.empty() ? "null" : QuotedStr(prCond); }

} // namespace folha
