using System.Collections;
using VornaEngine;

// Fills a plain row and a region stack with random rows, then adds a few more at a time.
public class plkUIDemoListFill : plkUIDemoBase
{
    public plkUIRegion itemPrefab;
    public plkUIScrollableArea rowArea;
    public plkUIRegion endRegion;
    public plkUIScrollableArea stackArea;
    float m_ItemWidth;

    void Start()
    {
        m_ItemWidth = plkUIDemoNames.Width(itemPrefab);
        itemPrefab.transform.parent = null;
        itemPrefab.gameObject.SetActive(false);
        float x = 0f;
        for (int i = 0; i < 10; i++)
        {
            AddToRow(x);
            x += m_ItemWidth;
        }
        PlaceEnd(x);
        for (int i = 0; i < 10; i++)
            AddToStack();
    }

    GameObject Copy()
    {
        return ((plkUIRegion)Instantiate(itemPrefab)).gameObject;
    }

    void AddToRow(float x)
    {
        GameObject row = Copy();
        row.transform.parent = rowArea.contentRoot.transform;
        row.transform.localPosition = new Vector3(x, 0f, 0f);
        row.SetActive(true);
        FillRow(row);
    }

    void PlaceEnd(float x)
    {
        Transform end = endRegion.transform;
        end.localPosition = new Vector3(x, end.localPosition.y, 0f);
        rowArea.ContentSize = x + plkUIDemoNames.Width(endRegion);
    }

    void AddToStack()
    {
        plkUIRegionContainer stack = stackArea.ContentRegion;
        GameObject row = Copy();
        stack.InsertRegion(row.GetComponent<plkUIRegion>(), plkUIRegionEntry.CreateKeepingSize(),
                           Mathf.Max(0, stack.EntryCount - 1));
        row.SetActive(true);
        FillRow(row);
    }

    static void FillRow(GameObject row)
    {
        plkUIDemoNames.Fill(row, plkUIDemoNames.RandomName(), Random.Range(100, 512),
                            10 * Random.Range(2, 40), plkUIDemoNames.RandomLightColor());
    }

    public IEnumerator AddRows()
    {
        int n = Random.Range(1, 5);
        float x = endRegion.transform.localPosition.x;
        for (int i = 0; i < n; i++)
        {
            AddToRow(x);
            x += m_ItemWidth;
            PlaceEnd(x);
            yield return new WaitForSeconds(0.2f);
        }
    }

    public IEnumerator AddStackRows()
    {
        int n = Random.Range(1, 5);
        for (int i = 0; i < n; i++)
        {
            AddToStack();
            yield return new WaitForSeconds(0.2f);
        }
    }

    public void MoreRows()
    {
        StartCoroutine(AddRows());
    }

    public void MoreStackRows()
    {
        StartCoroutine(AddStackRows());
    }
}
