/*
 * Runs the SEFIP export without its screen: the request is checked, turned into the controls that
 * the export manager reads, and the manager's results are copied into a plain structure. The
 * checks and the lookup of the tax come first, so a refused request never reaches the manager.
 * Controls, manager and gate must all be filled before getExportacao runs, and the results are
 * read only after it. The last functions read stored files back from the database and do not
 * depend on a run. All of it works on the current connection.
 */
#include "returns/uConferenciaSefip.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "returns/uControlRegistroGeral.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

// Joins the codes with commas and no brackets, so {3, 7} gives "3,7". An empty list gives empty
// text, which would not be valid inside "in ()"; the two condition builders test for that first.
std::string Lista(const std::vector<int> &prCodigos) {
    std::string r;
    for (int c : prCodigos)
        r += (r.empty() ? "" : ",") + std::to_string(c);
    return r;
}

//! The condition on a company column: the companies asked for, else every active one.
std::string CondEmpresas(const TPedidoConferenciaSefip &p, const std::string &prColuna) {
    // "1 = 1" keeps the clause complete when no company is named, so callers can put it after
    // "and" or before further conditions without a test of their own.
    return p.empresas.empty() ? "1 = 1" : prColuna + " in (" + Lista(p.empresas) + ")";
}

// The text carries its own leading " and ", so it has to follow another condition; with no
// employees it vanishes entirely.
std::string CondColaboradores(const TPedidoConferenciaSefip &p, const std::string &prColuna) {
    return p.colaboradores.empty() ? "" : " and " + prColuna + " in (" + Lista(p.colaboradores) + ")";
}

// Only the presence of a row matters, which is why the payroll checks ask for "first 1 1" and stop
// at the first match.
bool Existe(const std::string &prSql, const std::vector<Variant> &prParametros = {}) {
    return !ConexaoAtual()->Query(prSql, prParametros).rows.empty();
}

//! Refuses what the export cannot take, before anything runs.
void ConferePedido(const TPedidoConferenciaSefip &p, int prRef) {
    // Company codes are checked before the payroll, so a mistyped code is reported as such and not
    // as a missing payroll. The first unknown one in request order ends the check.
    for (int e : p.empresas)
        if (!Existe("select 1 from TEMPRESAS where BDCODEMP = ?", {Variant(e)}))
            throw EDadosInvalidos("A empresa " + std::to_string(e) + " não existe");
    // Each payroll query below gives its table the alias X, so these two conditions fit all of
    // them.
    const std::string emp = CondEmpresas(p, "X.BDCODEMP");
    const std::string col = CondColaboradores(p, "X.BDCODCOL");
    const std::string quais = p.empresas.empty() ? "em nenhuma empresa" : "na(s) empresa(s) " + Lista(p.empresas);
    // Each kind of payroll is looked up by its own rule. The complementary one ignores prRef and
    // needs both a complemented month within the range and the payment month: a payment on 5 April
    // 2024 is compared as 2024 * 100 + 4 = 202404, whatever the day.
    if (p.folha == TPedidoConferenciaSefip::Normal) {
        // The stores are alternatives: each query runs only if the ones before it found nothing,
        // and the request is refused only when all are empty. Rows of the normal and per-taker
        // payrolls count only while their tag column is null.
        if (!Existe("select first 1 1 from QRHF_EMP_TFOLHANORMAL X where X.BDREFFN = ? and X.BDTAGFN is null and " +
                        emp + col,
                    {Variant(prRef)}) &&
            !Existe("select first 1 1 from QRHF_EMP_TFOLHAINT X where X.BDREFFN = ? and " + emp + col,
                    {Variant(prRef)}) &&
            // A month worked wholly at service takers is stored per taker alone.
            !Existe("select first 1 1 from QRHF_EMP_TFOLHATOMADOR X where X.BDREFTOMADOR = ? and X.BDTAGFT is null "
                    "and " +
                        emp + col,
                    {Variant(prRef)}))
            throw EDadosInvalidos("Não há folha normal gravada em " + MesAnoTexto(prRef) + " " + quais +
                                  " (calcule-a com folha calcular)");
    } else if (p.folha == TPedidoConferenciaSefip::DecimoTerceiro) {
        // Only the year is compared: 202412 / 100 = 2024, so a 13th salary stored under any month
        // of 2024 is accepted.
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
    // The month goes into a session variable before the view is read, since the select below
    // carries no month condition of its own. Firebird keeps USER_SESSION values for the whole
    // connection, so it stays set after this function returns.
    con.Query("select rdb$set_context('USER_SESSION', 'W_ANOMES', '" + std::to_string(prRef) + "') from rdb$database");
    // When several taxes share the collection code, the lowest tax code is taken: of 4 and 9, the
    // run uses 4.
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

//! The supplier inscription of the installation's settings (blank when unset).
std::string InscricaoFornecedor() {
    // A missing key and a null value both end as empty text, so the caller has one case to handle.
    const auto r = ConexaoAtual()->Query(
        "select BDVALOR from QRH_CONFIGURACAO_EXPORTACAO where BDCHAVE = 'SEFIP_INSCRICAO_FORNECEDOR'");
    return r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsString();
}

// Kinds other than error and attention fall to "informativo", so a new kind would be reported that
// way until it gets a case here.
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
    // A 13th-salary run is always placed in December of the year asked for: 202403 / 100 * 100 +
    // 12 = 202412. The checks, the tax and the reference control all use this month.
    const int ref = decimo ? p.competencia / 100 * 100 + 12 : p.competencia;
    ConferePedido(p, ref);
    const int imposto = ImpostoDoRecolhimento(p, ref);

    // The controls of the SEFIP screen, filled from the request.
    TComponent dono;
    // The controls stand in for the screen and are never shown. Each is created with dono as its
    // owner and none is deleted here.
    auto *referencia = new TEdit_Date_Padrao_JOV(&dono);
    referencia->SetDate(PrimeiroDiaMes(ref));
    auto *modalidade = new TComboBox_Padrao_JOV(&dono);
    // The order of the items matters, because the request stores a position and not the printed
    // digit: modalidade 2 selects the item that starts with "9".
    modalidade->Items = {"Branco", "1 - Declaração ao FGTS e à Previdência",
                         "9 - Confirmação/Declaração à Previdência"};
    modalidade->ItemIndex = p.modalidade;
    auto *tipo = new TComboBox_Padrao_JOV(&dono);
    tipo->Items = {"Folha normal", "Folha complementar"};
    // A 13th-salary run also selects "Folha normal"; what sets it apart is the decimoSal check
    // box.
    tipo->ItemIndex = p.folha == TPedidoConferenciaSefip::Complementar ? 1 : 0;
    auto *tipoFC = new TComboBox_Loockup_Padrao_JOV(&dono);
    tipoFC->Items = {"Folha complementar"};
    tipoFC->Values = {1};
    tipoFC->ItemIndex = 0;
    auto *decimoSal = new TCheckBox_Padrao_JOV(&dono);
    decimoSal->Checked = decimo;
    auto *respEmpresa = new TCheckBox_Padrao_JOV(&dono);
    auto *porEmpresa = new TCheckBox_Padrao_JOV(&dono);
    // Makes a date control for a month, set to its first day: 202403 becomes 1 March 2024. A 0
    // leaves the control without a date being set, which is what the three complementary dates get
    // in other runs.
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
    auto *pagINSS = new TEdit_Date_Padrao_JOV(&dono);
    pagINSS->SetDate(p.data_inss.IsNull() ? p.data_fgts : p.data_inss);
    auto *deposito = new TComboBox_Padrao_JOV(&dono);
    // The request counts from 1 and the combo from 0, so indicator 5 selects index 4, "5 -
    // Individualização". The bare "4" holds its place in the list; without it, 5 and 6 would
    // select the wrong items.
    deposito->Items = {"1 - GRF no prazo",
                       "2 - GRF em atraso",
                       "3 - GRF em atraso - Ação fiscal",
                       "4",
                       "5 - Individualização",
                       "6 - Individualização - Ação fiscal"};
    deposito->ItemIndex = p.deposito - 1;
    auto *indInss = new TComboBox_Padrao_JOV(&dono);
    indInss->Items = {"1 - No prazo", "2 - Em atraso", "3 - Não gera GPS"};
    indInss->ItemIndex = p.indicador_inss - 1;
    respEmpresa->Checked = p.responsavel_empresa;
    porEmpresa->Checked = p.por_empresa;
    auto *empresas = new TEdit_Codigo_Search_JOV(&dono);
    empresas->SetSelecao(p.empresas);
    auto *colaboradores = new TEdit_ColCon(&dono);
    colaboradores->SetSelecao(p.colaboradores);
    auto *autonomos = new TEdit_ColCon(&dono);
    auto *codImp = new TEdit_Imposto_Sefip(&dono);
    // The tax code has to be set before Pesquisa is called. BDCODREC, read from this same control
    // after the run, is not assigned anywhere here.
    codImp->BDCODIMP = imposto;
    codImp->Pesquisa();
    auto *contador = new TEdit_Codigo_Search_JOV(&dono);
    if (p.contador)
        contador->SetSelecao({p.contador});
    TInconsistencias_JOV inconsistencias;
    TfrStatusProcesso status;
    status.AoAlterar = prProgresso;

    // The manager is declared after the controls, inconsistencias and status, so it is destroyed
    // before them, also when an exception leaves the function. The pointers it is given below thus
    // stay valid for its whole life.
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
    mgr->SetPagINSS(pagINSS);
    mgr->SetDeposito(deposito);
    mgr->SetIndRecINSSS(indInss);
    mgr->FGeraArquivo = p.gera_arquivo;
    // The supplier inscription is read only when a file is to be made; a conference alone skips
    // the query.
    if (p.gera_arquivo)
        mgr->FInscricaoFornecedor = InscricaoFornecedor();
    mgr->FTipoFC = tipoFC;
    mgr->FArqPorEmpresas = porEmpresa;
    mgr->FCodImp = codImp;
    mgr->FContador = contador;
    mgr->FCodEmp = empresas;
    mgr->FCodCol = colaboradores;
    mgr->FCodAut = autonomos;
    mgr->FInconsistencias_JOV = &inconsistencias;
    mgr->FStatus = &status;
    // A request for given employees must not bring in the self-employed, and has no field to
    // choose them; otherwise this selection is left as created.
    if (!p.colaboradores.empty())
        autonomos->SetNenhum(true);
    // The gate is obtained from the manager and used by reference, so it is the same object whose
    // verdict is read after the run. Clear comes first because the values set next have to survive
    // it.
    TObjBloqueioExpSefip &gate = *mgr->GetObjBloqueioExpSefip();
    gate.Clear();
    gate.SetImposto(codImp);
    gate.TipoExportacao = complementar ? 1 : 0;
    gate.DataPagamento->SetDate(p.data_fgts);
    if (complementar) {
        gate.RefInicialComp->SetDate(PrimeiroDiaMes(p.de));
        gate.RefFinalComp->SetDate(PrimeiroDiaMes(p.ate));
    }

    // The run itself. Settings made after this line would come too late, and the result fields
    // read below are taken as it leaves them.
    mgr->getExportacao();

    TResultadoConferenciaSefip r;
    r.empresas = mgr->FEmpresasSefip;
    // Sorted by company code for a stable listing; the copy is sorted, not the manager's own list.
    std::sort(r.empresas.begin(), r.empresas.end(),
              [](const TEmpresaSefip &a, const TEmpresaSefip &b) { return a.Empresa < b.Empresa; });
    // Generated rows come first and those held back follow: with 3 generated and 2 held back, the
    // last two of the five are the held ones.
    r.trabalhadores = mgr->FLinhasGeradas;
    r.trabalhadores.insert(r.trabalhadores.end(), mgr->FLinhasNaoGeradas.begin(), mgr->FLinhasNaoGeradas.end());
    r.deve_exportar = gate.DeveExportar;
    r.trocou_referencia = gate.TrocouRefArquivo;
    r.competencia_arquivo = gate.GetCompetenciaExport(codImp->BDCODREC, referencia)->AnoMes();
    r.mensagem = gate.MensagemRetorno;
    // The gate's entries are reached through pointers, so their fields are copied into the result,
    // which outlives the manager.
    for (const auto &[chave, b] : gate.ListaEmpresasBloq)
        r.bloqueados.push_back({b->FEmpresa, b->FColaborador, b->FRefFolha});
    for (const TInconsistencia &i : inconsistencias.Itens())
        r.inconsistencias.emplace_back(Tipo(i.Tipo), i.Texto);
    r.linhas_totalizadas = mgr->FLinhasTotalizadas;
    // In a conference without a file this block is skipped, leaving the export number at 0 and the
    // file list empty.
    if (p.gera_arquivo) {
        r.exportacao = mgr->FOrdemExportacao;
        r.nao_gerados = mgr->FLinhasNaoGeradas;
        for (auto &[numero, arquivo] : mgr->FArqGerados->FListaArquivosGravar.wListaArquivos) {
            TArquivoSefipExportado a;
            a.arquivo = numero;
            a.chave = arquivo->wChave;
            a.contador = arquivo->wContador;
            a.codigo_recolhimento = arquivo->wCodRec;
            a.modalidade = arquivo->wModalidade;
            // The stored files and the groups of companies are separate lists tied by the file
            // number. Every group with that number adds to the same file, so companies with 10 and
            // 4 workers give 14, and the bases and FGTS values add up likewise.
            for (const auto &[chave, g] : mgr->FArqGerados->FListaArquivos)
                if (g.FArq == numero)
                    for (const auto &[codigo, e] : g.FListaEmpresas) {
                        a.empresas.push_back(e.wCodEmp);
                        a.trabalhadores += int(e.wListaColaboradores.size());
                        a.base_fgts += e.wBaseGuia;
                        a.fgts += e.wValorGuia;
                    }
            // One data set holds the records of all the files, so it is rewound and read through
            // for each file, keeping the matching lines in the data set's own order.
            TSQLMGR &l = *mgr->ExportacaoSefip();
            for (l.First(); !l.Eof(); l.Next())
                if (l.FN("bdarq").AsInteger() == numero)
                    a.linhas.push_back(l.FN("bdreg").AsString());
            r.arquivos.push_back(std::move(a));
        }
    }
    return r;
}

TResultadoConferenciaSefip ExportaSefip(TPedidoConferenciaSefip prPedido,
                                        const std::function<void(const TfrStatusProcesso &)> &prProgresso) {
    // The request is taken by value, so switching the file on does not alter the caller's copy.
    prPedido.gera_arquivo = true;
    return ConfereSefip(prPedido, prProgresso);
}

std::vector<TArquivoSefipGravado> ArquivosSefipGravados(int prCompetencia) {
    std::vector<TArquivoSefipGravado> r;
    // The competence is bound twice: with 0 the first test is true for every row, otherwise only
    // the second can match. The count is a subquery, so a file without lines is still listed, with
    // 0.
    const auto q = ConexaoAtual()->Query(
        "select A.BDORDEMEXPORTACAO, A.BDCHAVE, A.BDCOMPETENCIA, A.BDCODREC, (select count(*) from "
        "QRH_ARQ_EXP_SEFIP_REG R where R.BDCHAVE = A.BDCHAVE) from QRH_ARQ_EXP_SEFIP A where (? = 0 or "
        "A.BDCOMPETENCIA = ?) order by A.BDORDEMEXPORTACAO, A.BDCHAVE",
        {Variant(prCompetencia), Variant(prCompetencia)});
    // The values go in by position, so the selected columns must keep the order of the fields of
    // TArquivoSefipGravado. A null collection code is shown as 0.
    for (const auto &l : q.rows)
        r.push_back({l[0].AsInteger(), l[1].AsInteger(), l[2].AsInteger(), l[3].IsNull() ? 0 : l[3].AsInteger(),
                     l[4].AsInteger()});
    return r;
}

std::vector<std::string> LinhasArquivoSefip(int prChave) {
    // The query has no order of its own, as the rows are sorted below. An unknown key is not
    // refused; it gives an empty list.
    const auto q = ConexaoAtual()->Query(
        "select BDORDEMARQ, BDORDEM, BDREGISTRO from QRH_ARQ_EXP_SEFIP_REG where BDCHAVE = ?", {Variant(prChave)});
    struct Linha {
        std::string ordem;
        int chegada;
        std::string registro;
    };
    std::vector<Linha> linhas;
    for (const auto &l : q.rows)
        linhas.push_back({l[0].AsString(), l[1].AsInteger(), l[2].AsString()});
    // Byte order of the sort keys, as the line data set reads them (the database's collation may differ).
    std::sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        // Keys compare as text, so "10" comes before "9". Arrival compares as a number and settles
        // equal keys, putting 2 before 10.
        return a.ordem != b.ordem ? a.ordem < b.ordem : a.chegada < b.chegada;
    });
    std::vector<std::string> r;
    for (Linha &l : linhas)
        r.push_back(std::move(l.registro));
    return r;
}

std::vector<int> ArquivosDaExportacaoSefip(int prExportacao) {
    const auto q = ConexaoAtual()->Query(
        "select BDCHAVE from QRH_ARQ_EXP_SEFIP where BDORDEMEXPORTACAO = ? order by BDCHAVE", {Variant(prExportacao)});
    // An unknown export is refused here, so callers never receive an empty list.
    if (q.rows.empty())
        throw EDadosInvalidos("A exportação SEFIP " + std::to_string(prExportacao) +
                              " não existe (folha sefip --arquivos lista as gravadas)");
    std::vector<int> r;
    for (const auto &l : q.rows)
        r.push_back(l[0].AsInteger());
    return r;
}

} // namespace folha
