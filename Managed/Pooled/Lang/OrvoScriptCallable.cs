namespace VornaScript.Lang
{
// The script language's parameterless callable: a dynamic call runs it and answers null.
public delegate object OrvoScriptCallable();
}
