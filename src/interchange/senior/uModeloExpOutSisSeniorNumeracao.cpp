// The numbering of the Senior export (steps 1 to 3): Senior's four-digit company codes, the employee
// look-up data sets, and one number per company for every stored calculation; with their read-backs.
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "foundation/uInssFaixasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"

#include <algorithm>

namespace folha {

namespace {
constexpr int MaiorCodigoSenior = 9999;
std::string S(int n) { return std::to_string(n); }
} // namespace

void TModeloExpOutSisSenior::RelacionaEmpresas() {
    std::unordered_set<int> ocupados; // Senior codes already handed out
    int estouro = 0;
    // Gives the company the proposed code, or the next free one above it (from 1 when it has more than
    // four digits), wrapping to 1 at most once.
    auto AddEmp = [&](int prCodEmpSis, int prCodEmpSen) {
        if (estouro > 0) {
            Atencao("Não há código disponível para empresa " + S(prCodEmpSis) + ".");
            ++estouro;
            return;
        }
        bool wMudou = false, wReiniciou = false;
        if (prCodEmpSen > MaiorCodigoSenior) {
            wMudou = wReiniciou = true;
            prCodEmpSen = 1;
        }
        while (ocupados.count(prCodEmpSen)) {
            wMudou = true;
            if (++prCodEmpSen > MaiorCodigoSenior) {
                if (wReiniciou) {
                    ++estouro;
                    Atencao("Não há código disponível para empresa " + S(prCodEmpSis) + ".");
                    return;
                }
                wReiniciou = true;
                prCodEmpSen = 1;
            }
        }
        if (!FTrocaEmpresa.emplace(prCodEmpSis, prCodEmpSen).second)
            throw EDadosInvalidos("A empresa " + S(prCodEmpSis) + " já foi numerada nesta exportação.");
        ocupados.insert(prCodEmpSen);
        if (wMudou)
            Informativo("Exportando empresa " + S(prCodEmpSis) + " com o código " + S(prCodEmpSen) +
                        " por possuir mais de 4 dígitos.");
    };
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select EMP.BDCODEMP, INTEGRA.BDCODPKOR from TEMPRESAS EMP left outer join TEMPRESAS_INTEGRA "
                       "INTEGRA on (INTEGRA.BDCODEMP = EMP.BDCODEMP) order by EMP.BDCODEMP");
        for (q->First(); !q->Eof(); q->Next())
            if (const int configurado = q->FN("BDCODPKOR").AsInteger(); configurado != 0)
                AddEmp(q->FN("BDCODEMP").AsInteger(), configurado);
        for (q->First(); !q->Eof(); q->Next())
            if (q->FN("BDCODPKOR").AsInteger() == 0)
                AddEmp(q->FN("BDCODEMP").AsInteger(), q->FN("BDCODEMP").AsInteger());
    }
    if (estouro > 0)
        Atencao("Não foi possível incluir " + S(estouro) + " empresas por haver mais de 9999 empresas na exportação.");
    FDaoINSS->SelectCalc(WP_REFERENCIA);
    // The companies that close their month on a day of their own (1 to 29): their time-clock period.
    FDaoEmpCalc->SetCompentencia(WP_REFERENCIA);
    FDaoEmpCalc->CommandText("select BDCODEMP, BDFECHAMESEMP from VW_QRHF_BASE_TEMPCALC" +
                             GetWhereEmpFun("BDCODEMP", "", "where (1=1)", "") +
                             " and (BDFECHAMESEMP is NOT NULL) and (BDFECHAMESEMP > 0) and (BDFECHAMESEMP < 30)");
    FDaoEmpCalc->SetIndexFieldNames("BDCODEMP");
}

void TModeloExpOutSisSenior::RelacionaColaboradores() {
    FDaoMultVinc->Select_Calc(FedCodEmp ? FedCodEmp->GetSQLMultiSelectString("BDCODEMP") : "",
                              FedCodCol ? FedCodCol->GetSQLMultiSelectString("BDCODCOL") : "", WP_REFERENCIA, -1, 0);
    FDaoColCon->CommandText("select COLCON.BDCODEMP, COLCON.BDCODCOL, COLCON.BDCONTRCOL, COLCON.BDDATAADMCOL, "
                            "RESC.BDDATARESCISAO from QRH_EMP_TCOLCON COLCON left outer join QRH_EMP_TRESCISAO RESC on "
                            "(RESC.BDCODEMP = COLCON.BDCODEMP) and (RESC.BDCODCOL = COLCON.BDCODCOL)" +
                            GetWhereEmpFun("COLCON.BDCODEMP", "COLCON.BDCODCOL", "", "") +
                            " order by COLCON.BDCODEMP, COLCON.BDCODCOL");
    FDaoColCon->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    FDaoCPF->CommandText("select BDCPFCOL as BDCPF, 'FALSE' as BDTERC from QRH_EMP_TCOLCON group by BDCPFCOL having "
                         "COUNT(*) > 1 union all select BDCGCTER as BDCPF, 'TRUE' as BDTERC from TTERCEIRO order by 1");
    FDaoCPF->SetIndexFieldNames("BDCPF");
}

void TModeloExpOutSisSenior::RelacionaCalculos() {
    if (FDaoTmpCalc)
        delete FDaoTmpCalc;
    FDaoTmpCalc = TSQLMGR::CreateMgr(this);
    TConexao &con = FDaoTmpCalc->Conexao();
    if (con.Query("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TMP_CHAVE_CALC_SENIOR'").rows.empty())
        con.ExecuteImmediate("create table TMP_CHAVE_CALC_SENIOR ( BDCODEMP INTEGER NOT NULL, BDCHAVE VARCHAR(60) NOT "
                             "NULL, BDCODCALC INTEGER NOT NULL, constraint PK_TMP_CHAVE_CALC_SENIOR PRIMARY KEY "
                             "(BDCODEMP,BDCHAVE))");
    // The database does not let one insert number its rows by reading what it inserted: the rows come in
    // the order company, month, payment date and type, and are numbered 1, 2, 3 ... per company here.
    // The emptying and the new numbers are one script: all or nothing.
    TSQLMGR::Emprestimo q;
    q->SetCompentencia(WP_REFERENCIA);
    q->CommandText("select FOL.BDCODEMP, FOL.BDCHAVE from (" + SelectFolhaPadrao(false, true) +
                   ") FOL order by FOL.BDCODEMP, FOL.BDREF, FOL.BDDATAPAG, FOL.BDTIPOCALC");
    TListaScript script;
    script.Add("delete from TMP_CHAVE_CALC_SENIOR");
    int empresa = 0, numero = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const int emp = q->FN("BDCODEMP").AsInteger();
        if (emp != empresa) {
            empresa = emp;
            numero = 0;
        }
        script.Add("insert into TMP_CHAVE_CALC_SENIOR (BDCODEMP, BDCHAVE, BDCODCALC) values (?, ?, ?)",
                   {Variant(emp), Variant(q->FN("BDCHAVE").AsString()), Variant(++numero)});
    }
    if (const std::string falha = TDAOFactory::Executa_Script(script); !falha.empty())
        throw EDatabaseError(falha);
    FDaoTmpCalc->CommandText("select * from TMP_CHAVE_CALC_SENIOR");
    FDaoTmpCalc->SetIndexFieldNames("BDCODEMP;BDCHAVE");
}

int TModeloExpOutSisSenior::GetTrocaEmpresa(int prCodEmp) {
    if (Marcado(FCkManterCodEmp))
        return prCodEmp;
    if (const auto i = FTrocaEmpresa.find(prCodEmp); i != FTrocaEmpresa.end())
        return i->second;
    Atencao("Empresa não exportada. Empresa " + S(prCodEmp) + ".");
    return prCodEmp;
}

std::string TModeloExpOutSisSenior::GetTipoColaborador(int prCodEmp, int prCodCol) {
    if (!FDaoColCon->SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return "";
    return GetTipoColaborador(FDaoColCon->FN("BDCONTRCOL").AsInteger());
}

std::string TModeloExpOutSisSenior::GetTrocaCalculoChave(int prCodEmp, const std::string &prChave, int prCodCol) {
    if (FDaoTmpCalc->SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(prChave)}))
        return S(FDaoTmpCalc->FN("BDCODCALC").AsInteger());
    Atencao("Cálculo de chave \"" + prChave + "\" não encontrado. Empresa " + S(prCodEmp) +
            (prCodCol > 0 ? "; Colaborador " + S(prCodCol) : std::string()) + ".");
    return "";
}

std::string TModeloExpOutSisSenior::GetTrocaCalculoFN(int prCodEmp, int prReferencia, int prCodCol) {
    return GetTrocaCalculoChave(prCodEmp, "FN." + S(prCodEmp) + "." + S(prReferencia), prCodCol);
}

std::string TModeloExpOutSisSenior::GetTrocaDependente(int prCodEmp, int prCodCol, int prCodBenef, int prCodDep,
                                                       const std::string &prNome) {
    std::vector<std::string> &lista = FSLDependentes[S(prCodEmp) + "." + S(prCodCol)];
    const std::string chave = prCodBenef != 0 ? S(prCodBenef) + "=" + S(prCodDep) : prNome;
    auto achado = lista.end();
    if (prCodDep == -1) {
        const std::string nome = S(prCodBenef) + "=";
        achado = std::find_if(lista.begin(), lista.end(),
                              [&](const std::string &l) { return l.rfind(nome, 0) == 0 || l == S(prCodBenef); });
    } else
        achado = std::find(lista.begin(), lista.end(), chave);
    if (achado == lista.end()) {
        lista.push_back(chave);
        return S(int(lista.size()));
    }
    return S(int(achado - lista.begin()) + 1);
}

} // namespace folha
