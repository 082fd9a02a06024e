using System;
using System.Collections.Generic;
using NUnit.Framework;
using Tavrix;
using Tavrix.Reflection;

namespace VornaServices.Tests
{
[TestFixture]
public class SerializerStrategyTests
{
    public enum Colour
    {
        Red = 1,
        Blue = 4,
    }

    public class ProfileRecord
    {
        public string name;
        public long score;
        public int[] levels;
        public List<string> tags;
        public Dictionary<string, long> counts;
        public ProfileRecord best;
        public Colour colour;
        public int? rank;
        public DateTime joined;
        public readonly string fixedText = "kept";
        public string Nickname { get; set; }
        public string ReadOnlyProperty
        {
            get {
                return "read only";
            }
        }
        string secret = "not for the wire";
        string Token { get; set; }

        public ProfileRecord()
        {
            Token = "private token";
        }

        public string Secret()
        {
            return secret + Token;
        }
    }

    public class Counter
    {
        public int count;
        public int this[int index]
        {
            get
            {
                throw new InvalidOperationException("indexers are not members");
            }
        }
    }

    public class NoDefaultConstructor
    {
        public int value;

        public NoDefaultConstructor(int value)
        {
            this.value = value;
        }
    }

    static object Decoded(string json)
    {
        object value;
        Assert.IsTrue(JsonCodec.TryDecode(json, out value), json);
        return value;
    }

    [Test]
    public void AnObjectIsWrittenAsItsPublicPropertiesThenFields()
    {
        ProfileRecord record = new ProfileRecord { name = "Ada", score = 3, Nickname = "A" };
        IDictionary<string, object> members =
            Decoded(JsonCodec.Encode(record)) as IDictionary<string, object>;
        Assert.IsNotNull(members);
        List<string> names = new List<string>(members.Keys);
        Assert.AreEqual("Nickname", names[0]);
        Assert.AreEqual("ReadOnlyProperty", names[1]);
        Assert.AreEqual("name", names[2]);
        Assert.AreEqual("Ada", members["name"]);
        Assert.AreEqual("kept", members["fixedText"]);
        CollectionAssert.DoesNotContain(names, "secret");
        CollectionAssert.DoesNotContain(names, "Token");
        StringAssert.DoesNotContain("private token", JsonCodec.Encode(record));
    }

    [Test]
    public void SpecialKindsAreWrittenAsTextOrNumbers()
    {
        DateTime local = new DateTime(2014, 3, 1, 12, 30, 5, DateTimeKind.Utc).ToLocalTime();
        Assert.AreEqual("\"2014-03-01T12:30:05Z\"", JsonCodec.Encode(local));
        Assert.AreEqual("\"00000000-0000-0000-0000-000000000000\"", JsonCodec.Encode(Guid.Empty));
        Assert.AreEqual("\"http://127.0.0.1/a\"", JsonCodec.Encode(new Uri("http://127.0.0.1/a")));
        Assert.AreEqual("4", JsonCodec.Encode(Colour.Blue));
        Assert.AreEqual("{\"count\":2}", JsonCodec.Encode(new Counter { count = 2 }));
    }

    [Test]
    public void ADecodedObjectFillsTheMembersItNames()
    {
        const string json =
            "{\"name\":\"Ada\",\"score\":7,\"levels\":[1,2,3],\"tags\":[\"a\",\"b\"]," +
            "\"counts\":{\"x\":5},\"best\":{\"name\":\"Bo\"},\"colour\":4,\"rank\":2," +
            "\"joined\":86400,\"fixedText\":\"changed\",\"Nickname\":\"A\",\"secret\":\"s\",\"Token\":\"t\"," +
            "\"unknown\":1}";
        ProfileRecord record = JsonFacade.DecodeAs<ProfileRecord>(Decoded(json));
        Assert.AreEqual("Ada", record.name);
        Assert.AreEqual(7L, record.score);
        CollectionAssert.AreEqual(new[] { 1, 2, 3 }, record.levels);
        CollectionAssert.AreEqual(new[] { "a", "b" }, record.tags);
        Assert.AreEqual(5L, record.counts["x"]);
        Assert.AreEqual("Bo", record.best.name);
        Assert.AreEqual(Colour.Blue, record.colour);
        Assert.AreEqual(2, record.rank);
        Assert.AreEqual(new DateTime(1970, 1, 2, 0, 0, 0, DateTimeKind.Utc), record.joined);
        Assert.AreEqual(DateTimeKind.Utc, record.joined.Kind);
        Assert.AreEqual("kept", record.fixedText);
        Assert.AreEqual("A", record.Nickname);
        // Non-public members are never set from outside data.
        Assert.AreEqual("not for the wireprivate token", record.Secret());
    }

    [Test]
    public void ConversionsFollowTheTargetType()
    {
        ISerializerStrategy strategy = JsonCodec.CurrentStrategy();
        Assert.AreEqual(new DateTime(2014, 3, 1, 12, 30, 5, DateTimeKind.Utc),
                        strategy.ConvertDecodedValue("2014-03-01T12:30:05Z", typeof(DateTime)));
        Assert.AreEqual(new DateTime(2014, 3, 1, 12, 30, 5, 500, DateTimeKind.Utc),
                        strategy.ConvertDecodedValue("2014-03-01T12:30:05.5Z", typeof(DateTime?)));
        Assert.AreEqual(5, strategy.ConvertDecodedValue(5L, typeof(int)));
        Assert.AreEqual(2.5f, strategy.ConvertDecodedValue(2.5, typeof(float)));
        Assert.AreEqual("5", strategy.ConvertDecodedValue(5L, typeof(string)));
        Assert.AreEqual(3, strategy.ConvertDecodedValue(3L, typeof(int?)));
        Assert.IsNull(strategy.ConvertDecodedValue(null, typeof(int?)));
        Assert.AreEqual(true, strategy.ConvertDecodedValue(true, typeof(bool)));
        CollectionAssert.AreEqual(new[] { 1, 2 },
                                  (int[])strategy.ConvertDecodedValue(Decoded("[1,2]"), typeof(int[])));
        CollectionAssert.AreEqual(new[] { 1L, 2L }, (IList<long>)strategy.ConvertDecodedValue(
                                                        Decoded("[1,2]"), typeof(IList<long>)));
        Assert.IsNull(strategy.ConvertDecodedValue(Decoded("[1,2]"), typeof(Counter)));
        Dictionary<string, object> plain = (Dictionary<string, object>)strategy.ConvertDecodedValue(
            Decoded("{\"a\":[1]}"), typeof(IDictionary<string, object>));
        Assert.AreEqual(1, ((IList<object>)plain["a"]).Count);
    }

    [Test]
    public void ARootKeyPicksTheMemberToConvert()
    {
        object decoded = Decoded("{\"data\":{\"name\":\"Ada\"}}");
        Assert.AreEqual("Ada", JsonFacade.DecodeAs<ProfileRecord>(decoded, "data").name);
        // A missing root key converts the whole value (and logs).
        Assert.IsNull(JsonFacade.DecodeAs<ProfileRecord>(decoded, "other").name);
        Assert.AreSame(decoded, JsonFacade.DecodeAs<IDictionary<string, object>>(decoded, "data"));
    }

    [Test]
    public void ValuesThatCannotBecomeTheTypeGiveItsDefault()
    {
        Assert.IsNull(JsonFacade.DecodeAs<ProfileRecord>(Decoded("{\"score\":\"many\"}")));
        Assert.IsNull(JsonFacade.DecodeAs<ProfileRecord>(Decoded("{\"joined\":\"yesterday\"}")));
        Assert.IsNull(JsonFacade.DecodeAs<NoDefaultConstructor>(Decoded("{\"value\":1}")));
        Assert.AreEqual(0, JsonFacade.DecodeAs<int>(Decoded("\"x\"")));
        Assert.IsNull(JsonFacade.DecodeAs<ProfileRecord>(null));
    }

    [Test]
    public void TheResolverCachesOneMapPerTypeAndNoneForObject()
    {
        int builds = 0;
        CacheResolver resolver = new CacheResolver(
            (type, map) =>
            {
                builds++;
                map.Add("first", null);
                map.Add("first", new CacheResolver.MemberMap(typeof(Counter).GetField("count")));
            });
        Assert.IsNull(resolver.GetMemberMap(typeof(object)));
        Assert.IsNull(resolver.GetMemberMap(null));
        SafeDictionary<string, CacheResolver.MemberMap> counterMap = resolver.GetMemberMap(typeof(Counter));
        Assert.AreSame(counterMap, resolver.GetMemberMap(typeof(Counter)));
        Assert.AreEqual(1, builds);
        CacheResolver.MemberMap kept;
        Assert.IsTrue(counterMap.TryGetValue("first", out kept));
        Assert.IsNull(kept, "a second add of a key is ignored");
        Assert.IsInstanceOf<Counter>(CacheResolver.CreateInstance(typeof(Counter)));
    }

    [Test]
    public void TypeChecksNameTheCollectionShapes()
    {
        Assert.IsTrue(TypeChecks.IsGenericCollectionInterface(typeof(IEnumerable<int>)));
        Assert.IsFalse(TypeChecks.IsGenericCollectionInterface(typeof(List<int>)));
        Assert.IsTrue(TypeChecks.IsDictionaryType(typeof(Dictionary<string, int>)));
        Assert.IsTrue(TypeChecks.IsDictionaryType(typeof(IDictionary<string, int>)));
        Assert.IsFalse(TypeChecks.IsDictionaryType(typeof(List<int>)));
        Assert.IsTrue(TypeChecks.IsNullableType(typeof(int?)));
        Assert.AreEqual(4, TypeChecks.ToNullable(4L, typeof(int?)));
    }
}
}
