/*
 * Gives the provision checks their facts about terminated employees and runs a month's check in
 * pages. The paged run collects the employee codes of the month and of the month before, cuts them
 * into pages and calls the supplied check for each one. Findings of the check's first step go
 * straight to the caller's list, while those of the second step wait until the last page is done.
 */
#include "payroll/vacation/uVerificaProvisao.h"

#include "payroll/vacation/uProvisaoPorPaginas.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uRescisaoMGR.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace folha::provisao {

// The set keeps one entry per employee even if the selection returns several rows; the company is
// part of the key because the same employee code can occur in two companies.
TColaboradores DemitidosSemCalculo(TComponent *prOwner, int prRef, const std::string &prEmpresa,
                                   const std::string &prColaborador) {
    std::unique_ptr<TRescisaoMGR> t(TRescisaoMGR::CreateMgr(prOwner));
    t->Select_ProvisaoSemCalculo(prEmpresa, prColaborador, prRef);
    TColaboradores r;
    for (t->First(); !t->Eof(); t->Next())
        r.insert({t->GetCODEMP(), t->GetCODCOL()});
    return r;
}

// Only a termination in an earlier month excludes the employee: one terminated in March still
// counts for March but not for April. Without a contract row the count is zero and the answer is
// false.
bool ColaboradorNoCalculo(int prEmp, int prCol, int prRef) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from QRH_EMP_TCOLCON C where C.BDCODEMP = ? and C.BDCODCOL = ? and not exists "
                   "(select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL and "
                   "R.BDREFRESCISAO < ?)",
                   {Variant(prEmp), Variant(prCol), Variant(prRef)});
    return q->FN("N").AsInteger() > 0;
}

namespace {

void CopiaEntrada(const TInconsistencia &prEntrada, TInconsistencias_JOV &prLista) {
    const TInconsistencia &e = prEntrada;
    switch (e.Tipo) {
    case TTipoInconsistencia::tiErro:
        prLista.Add_Erro(e.Texto, e.Flag, e.Objeto, e.Categoria, e.Json, e.Texto2);
        break;
    case TTipoInconsistencia::tiAtencao:
        prLista.Add_Atencao(e.Texto, e.Flag, e.Objeto, e.Categoria, e.Json, e.Texto2);
        break;
    case TTipoInconsistencia::tiInformativo:
        prLista.Add_Informativo(e.Texto, e.Flag, e.Objeto, e.Categoria, e.Json, e.Texto2);
        break;
    }
}

} // namespace

// With pages of 2, codes 3 and 5 this month and 5 and 8 the month before give pages {3, 5} and
// {8}. If the first page yields three entries and the callback returns 1, entry 0 reaches prLista
// at once and the other two follow the second page's first-step entries.
void VerificaPorPaginas(const char *prTabela, const char *prColunaRef, int prEmp, int prRef,
                        const std::vector<int> &prCols, int prPagina, TInconsistencias_JOV *prLista,
                        const std::function<int(const std::string &prEmpresa, const std::string &prColaborador,
                                                TInconsistencias_JOV *prListaDaPagina)> &prPaginaChecada) {
    const std::set<int> pedidos(prCols.begin(), prCols.end());
    const std::vector<int> doMes = ColaboradoresComProvisao(prTabela, prColunaRef, prEmp, prRef, pedidos);
    const std::vector<int> antes =
        ColaboradoresComProvisao(prTabela, prColunaRef, prEmp, IncReferencia(prRef, -1), pedidos);
    std::vector<int> codigos;
    // set_union needs both lists in ascending order; a code present in both comes out once.
    std::set_union(doMes.begin(), doMes.end(), antes.begin(), antes.end(), std::back_inserter(codigos));
    const std::string empresa = "BDCODEMP = " + std::to_string(prEmp);
    // The second step's entries wait for the first step of every page: the entries of the month read
    // whole, in their order. They are the findings only, never a page's rows.
    TInconsistencias_JOV pagina, segundoPasso;
    // A page size of zero would keep the loop from advancing, so the minimum is one employee.
    const size_t porPagina = size_t(std::max(1, prPagina));
    for (size_t inicio = 0; inicio < codigos.size(); inicio += porPagina) {
        const std::vector<int> codigosDaPagina(codigos.begin() + std::ptrdiff_t(inicio),
                                               codigos.begin() +
                                                   std::ptrdiff_t(std::min(codigos.size(), inicio + porPagina)));
        // The list is reused, so without clearing it the previous page's entries would be copied
        // again.
        pagina.Clear();
        const int primeiro =
            prPaginaChecada(empresa, CondicaoDosCodigos(codigosDaPagina, "BDCODCOL"), prLista ? &pagina : nullptr);
        // Without a list the check still runs for each page; only the copying is skipped.
        if (!prLista)
            continue;
        const std::vector<TInconsistencia> &itens = pagina.Itens();
        for (size_t k = 0; k < itens.size(); ++k)
            CopiaEntrada(itens[k], int(k) < primeiro ? *prLista : segundoPasso);
    }
    if (prLista)
        for (const TInconsistencia &e : segundoPasso.Itens())
            CopiaEntrada(e, *prLista);
}

} // namespace folha::provisao
