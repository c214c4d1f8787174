/*
 * Splits stored complementary payrolls by an agreement's plan and reads the instalments back for a
 * payslip. On the writing side, payroll headers and items are loaded as data sets, two managers
 * (plain and per taker) turn them into one script, and that script runs in the same transaction
 * that removes the earlier instalments. On the reading side, instalment headers come first, their
 * items are then added by nature, and rounding to cents comes last and is not written back. The
 * functions keep no state between calls; they share the current connection and the key of company,
 * month and payment date.
 */
#include "payroll/complementary/uFolhaComplementarParcelamento.h"

#include "payroll/complementary/uFolhaComplementarParcDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace folha {

namespace parcelamento_host {

//! " and " + the condition of the codes; empty for every employee.
std::string CondicaoColaboradores(const std::vector<int> &prCols) {
    return prCols.empty() ? "" : " and " + CondicaoDosCodigos(prCols, "BDCODCOL");
}

//! The rows of a stored table of the key, loaded as a data set (money columns as fixed-point fields).
std::unique_ptr<TSQLMGR> Le(const std::string &prTabela, const std::string &prMes, int prEmp, int prRefFN, int prRefFC,
                            const std::string &prCols) {
    auto dados = std::make_unique<TSQLMGR>(nullptr);
    // Table and month column names are joined into the text because they cannot be bound; the
    // month column differs, BDREFFN for plain payrolls and BDREFTOMADOR for the takers'.
    dados->CommandText("select * from " + prTabela + " where BDCODEMP = ? and " + prMes + " = ? and BDREFFC = ?" +
                           prCols,
                       {Variant(prEmp), Variant(prRefFN), Variant(prRefFC)});
    return dados;
}

//! The instalments are stored to four decimals (3.3333, 3.3333, 3.3334 of 10.00); what is paid is cents.
//! Each figure is shown rounded on the running sum, so that the instalments shown add up to the whole
//! shown, to the cent (3.33, 3.34, 3.33); the net of each instalment but the last is its earnings less its
//! discounts as shown, so that each one balances, and the last takes what is left of the whole net.
void EmCentavos(std::vector<ParcelaComplementarHolerite> &prParcelas) {
    Currency liquido;
    // The whole net is summed first because the last loop overwrites each instalment's net.
    for (const ParcelaComplementarHolerite &p : prParcelas)
        liquido += p.liquido;
    for (Currency ParcelaComplementarHolerite::*figura :
         {&ParcelaComplementarHolerite::proventos, &ParcelaComplementarHolerite::descontos,
          &ParcelaComplementarHolerite::inss, &ParcelaComplementarHolerite::irrf, &ParcelaComplementarHolerite::fgts}) {
        Currency soma, mostrado;
        for (ParcelaComplementarHolerite &p : prParcelas) {
            soma += p.*figura;
            // Rounding the running sum keeps the error from piling up: 1.6667, 1.6667 and 1.6666
            // sum to 1.6667, 3.3334 and 5.0000, rounded 1.67, 3.33 and 5.00, so 1.67, 1.66 and
            // 1.67 are shown.
            const Currency ate_aqui = Arredonda(soma, 2);
            p.*figura = ate_aqui - mostrado;
            mostrado = ate_aqui;
        }
    }
    Currency mostrado;
    for (size_t i = 0; i < prParcelas.size(); ++i) {
        ParcelaComplementarHolerite &p = prParcelas[i];
        // A single instalment counts as the last and takes the whole net. Any gap between the
        // whole net and the earnings less discounts, such as an item skipped for lack of a nature,
        // also lands on the last one.
        p.liquido = i + 1 < prParcelas.size() ? p.proventos - p.descontos : Arredonda(liquido, 2) - mostrado;
        mostrado += p.liquido;
    }
}

} // namespace parcelamento_host

bool AcordoExiste(int prEmp, int prAcConv) {
    return !ConexaoAtual()
                ->Query("select 1 from QRH_EMP_TACCONV where BDCODEMP = ? and BDCODACCONV = ?",
                        {Variant(prEmp), Variant(prAcConv)})
                .rows.empty();
}

std::vector<ParcelaDoPlano> PlanoDeParcelas(int prEmp, int prAcConv) {
    // The same reading as the parcelling's, so that what is shown is what is applied.
    const auto q = ConexaoAtual()->Query("select * from QRH_EMP_TACCONV_PARC where bdcodemp = ? and bdcodacconv = ?",
                                         {Variant(prEmp), Variant(prAcConv)});
    std::vector<ParcelaDoPlano> plano;
    if (q.rows.empty())
        return plano;
    // Finds a column by its exact name, since "select *" fixes no positions; a missing column
    // throws instead of reading a wrong one.
    auto coluna = [&](const char *nome) {
        for (size_t i = 0; i < q.columns.size(); ++i)
            if (q.columns[i].name == nome)
                return i;
        throw EInternalError(std::string("QRH_EMP_TACCONV_PARC sem a coluna ") + nome);
    };
    const size_t tipo = coluna("BDTIPOPARCELAMENTO"), parcela = coluna("BDPARCELA"),
                 percentual = coluna("BDPERCENTUAL"), data = coluna("BDDATAPAGAMENTO");
    // The type is read from the first row alone and decides for the whole plan.
    if (q.rows.front()[tipo].AsInteger() != 1)
        return plano;
    for (const auto &l : q.rows)
        plano.push_back({l[parcela].AsInteger(), l[percentual].AsCurrency(), l[data].AsDateTime()});
    return plano;
}

int ParcelaComplementares(int prEmp, const std::vector<int> &prCols, int prRefFN, int prRefFC, int prAcConv) {
    using namespace parcelamento_host;
    // Checked before anything is loaded or deleted, so an agreement without such a plan leaves the
    // stored instalments untouched.
    if (PlanoDeParcelas(prEmp, prAcConv).empty())
        return 0;
    const std::string cols = CondicaoColaboradores(prCols);
    const auto cabecalhos = Le("QRHF_EMP_TFOLHACOMP", "BDREFFN", prEmp, prRefFN, prRefFC, cols);
    const auto verbas = Le("QRHF_EMP_TVERBAFC", "BDREFFN", prEmp, prRefFN, prRefFC, cols);
    const auto cabecalhos_tomador = Le("QRHF_EMP_TFOLTOMCOMP", "BDREFTOMADOR", prEmp, prRefFN, prRefFC, cols);
    const auto verbas_tomador = Le("QRHF_EMP_TVERBAFCTOMADOR", "BDREFTOMADOR", prEmp, prRefFN, prRefFC, cols);

    // A set, so that an employee with both a plain and a taker payroll is deleted and counted
    // once.
    std::set<int> colaboradores;
    for (TSQLMGR *c : {cabecalhos.get(), cabecalhos_tomador.get()})
        for (c->First(); !c->Eof(); c->Next())
            colaboradores.insert(c->FN("BDCODCOL").AsInteger());
    if (colaboradores.empty())
        return 0;

    // Both managers are created with this owner and nothing here deletes them, so it must outlive
    // their last use, which is in the catch block.
    TComponent dono;
    auto *plano = TFolhaComplementarParcMGR::CreateMgrGravacao(&dono);
    auto *plano_tomador = TFolhaComplementarTomadorParcMGR::CreateMgrGravacao(&dono);
    TListaScript script;
    for (TFolhaComplementarParcMGR *m : {plano, static_cast<TFolhaComplementarParcMGR *>(plano_tomador)}) {
        m->SetCodigoEmpresa(prEmp);
        m->SetCodigoAcConv(prAcConv);
    }
    // The script can be collected only after the parcelling has run. Both scripts are built before
    // the transaction opens, so a failure here has nothing to roll back.
    plano->ParcelaCalculo(cabecalhos.get(), verbas.get());
    script.AddAll(*plano->CommitFolhaComplementarScript());
    if (!cabecalhos_tomador->IsEmpty()) {
        plano_tomador->ParcelaCalculo(cabecalhos_tomador.get(), verbas_tomador.get());
        script.AddAll(*plano_tomador->CommitFolhaComplementarScript());
    }

    // The earlier instalments of each employee leave in the same transaction as the new ones come.
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        // The old rows go before the script inserts the new ones under the same key. Mind the
        // argument order: payment date before month, the reverse of this function's own.
        for (int col : colaboradores)
            plano->ExcluiCalc(prEmp, col, prRefFC, prRefFN);
        // A failed script answers with a text, not an exception; throwing here sends it down the
        // same rollback path as every other failure.
        const std::string erro = TDAOFactory::Executa_Script(script);
        if (!erro.empty())
            throw EDadosInvalidos("As parcelas da folha complementar não foram gravadas: " + erro);
        TDAOFactory::ExecutaScriptTrans_Commit();
    } catch (...) {
        // Undoes the database first, then the managers' own pending state, and passes the original
        // exception on to the caller.
        TDAOFactory::ExecutaScriptTrans_Rollback();
        plano->RollbackFolhaComplementar();
        plano_tomador->RollbackFolhaComplementar();
        throw;
    }
    return int(colaboradores.size());
}

bool TemParcelas(int prEmp, int prRefFN, int prRefFC) {
    return !ConexaoAtual()
                ->Query("select first 1 1 from QRHF_EMP_TFOLHACOMP_PARC where BDCODEMP = ? and BDREFFN = ? and "
                        "BDREFFC = ?",
                        {Variant(prEmp), Variant(prRefFN), Variant(prRefFC)})
                .rows.empty();
}

std::vector<ParcelaComplementarHolerite> ParcelasDoHolerite(int prEmp, int prCol, int prRefFN, int prRefFC,
                                                            const std::vector<ItemHolerite> &prItens) {
    // Both queries below bind these values in this order.
    const std::vector<Variant> chave{Variant(prEmp), Variant(prCol), Variant(prRefFN), Variant(prRefFC)};
    std::vector<ParcelaComplementarHolerite> parcelas;
    std::map<std::pair<int, int>, size_t> posicao; // (agreement, instalment) -> index
    for (const auto &l :
         ConexaoAtual()
             ->Query("select BDCODACCONV, BDPARCELA, BDDATAPAGFC, BDLIQUIDO, BDINSSFC, BDIRRFFC, BDFGTSFC from "
                     "QRHF_EMP_TFOLHACOMP_PARC where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ? "
                     "order by BDDATAPAGFC, BDCODACCONV, BDPARCELA",
                     chave)
             .rows) {
        ParcelaComplementarHolerite p;
        p.acordo = l[0].AsInteger();
        p.parcela = l[1].AsInteger();
        p.pagamento = l[2].AsDateTime();
        p.liquido = l[3].AsCurrency();
        p.inss = l[4].AsCurrency();
        p.irrf = l[5].AsCurrency();
        p.fgts = l[6].AsCurrency();
        // The size before the push is the index the new instalment gets. Indexes stay valid when
        // the vector grows, where pointers would not.
        posicao[{p.acordo, p.parcela}] = parcelas.size();
        parcelas.push_back(p);
    }
    if (parcelas.empty())
        return parcelas;
    std::map<int, std::string> natureza;
    // If an item code occurs twice in the payslip, the nature of its last occurrence holds.
    for (const ItemHolerite &i : prItens)
        natureza[i.verba] = i.natureza;
    for (const auto &l : ConexaoAtual()
                             ->Query("select BDCODACCONV, BDPARCELA, BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC_PARC "
                                     "where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ?",
                                     chave)
                             .rows) {
        const auto p = posicao.find({l[0].AsInteger(), l[1].AsInteger()});
        const auto n = natureza.find(l[2].AsInteger());
        // Items without an instalment header, or absent from the payslip's items, count in neither
        // earnings nor discounts.
        if (p == posicao.end() || n == natureza.end())
            continue;
        if (n->second == "provento")
            parcelas[p->second].proventos += l[3].AsCurrency();
        else if (n->second == "desconto")
            parcelas[p->second].descontos += l[3].AsCurrency();
    }
    // Has to wait until all items are added, as it rounds the complete figures.
    parcelamento_host::EmCentavos(parcelas);
    return parcelas;
}

} // namespace folha
